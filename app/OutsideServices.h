#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace kv {

class AdOverlay;
class AdServices;
class HttpRemoteConfig;
class MainThreadQueue;
class World;

// The outside services of one running game, from the deployment settings in the data folder
// (services.json): the main-thread queue their callbacks come back through, the ad overlay,
// both ad network clients with the embedded ad server unless an address is set, and the
// remote configuration service.
class OutsideServices {
public:
    static std::unique_ptr<OutsideServices> start(World& world,
                                                  const std::filesystem::path& contentDir,
                                                  const std::filesystem::path& dataFolder);
    ~OutsideServices();

    MainThreadQueue& queue() { return *queue_; }
    AdOverlay& overlay() { return *overlay_; }
    AdServices* ads() { return ads_.get(); }
    HttpRemoteConfig& remoteConfig() { return *remoteConfig_; }

private:
    OutsideServices() = default;
    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<AdOverlay> overlay_;
    std::unique_ptr<AdServices> ads_;
    std::shared_ptr<HttpRemoteConfig> remoteConfig_;
};

} // namespace kv
