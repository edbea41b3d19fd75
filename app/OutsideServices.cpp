/*
 * Builds the services around a running world and takes them down again. The settings are read
 * first because both clients are configured from them; the queue and overlay come next because the
 * ad services are handed both and the remote configuration is handed the queue.
 */
#include "OutsideServices.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ServiceSettings.h"
#include "platform/services/ads/AdOverlay.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/config/HttpRemoteConfig.h"

namespace kv {

std::unique_ptr<OutsideServices> OutsideServices::start(World& world,
                                                        const std::filesystem::path& contentDir,
                                                        const std::filesystem::path& dataFolder) {
    std::unique_ptr<OutsideServices> s(new OutsideServices());
    ServiceSettings::use(ServiceSettings::read(dataFolder));
    const ServiceSettings& settings = ServiceSettings::current();
    s->queue_ = MainThreadQueue::install(world);
    s->overlay_ = AdOverlay::install(world);

    AdServices::Options ads;
    ads.serverAddress = settings.adServer;
    ads.contentDir = contentDir;
    ads.dataFolder = dataFolder;
    // Seconds become whole milliseconds with any rest cut off: 2.5 gives 2500.
    ads.timeout = std::chrono::milliseconds(static_cast<int>(settings.adTimeoutSeconds * 1000));
    std::string error;
    s->ads_ = AdServices::start(ads, s->overlay_, s->queue_, error);
    // Not fatal: ads() then returns null and the remote configuration still starts.
    if (!s->ads_)
        Log::error("The ad networks are off for this run: " + error);

    s->remoteConfig_ = std::make_shared<HttpRemoteConfig>(
        settings.configServer,
        std::chrono::milliseconds(static_cast<int>(settings.configTimeoutSeconds * 1000)),
        dataFolder, s->queue_);
    RemoteConfigService::use(s->remoteConfig_);
    return s;
}

// The current service is cleared only if it is still this object's own, so one registered since
// stays in use.
OutsideServices::~OutsideServices() {
    // Joins the services' threads; the world is gone by now.
    if (RemoteConfigService::current() == remoteConfig_.get())
        RemoteConfigService::use(nullptr);
    remoteConfig_.reset();
    ads_.reset();
}

} // namespace kv
