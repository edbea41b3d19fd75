#pragma once

#include "platform/services/ServiceWorker.h"
#include "platform/services/config/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <set>

namespace kv {

class MainThreadQueue;

// The remote configuration service of this desktop build: the fetch is an HTTP(S) GET of a
// JSON object from `address` (none: the cache or the defaults at once), bounded by the
// time-out; a good answer is kept in `remote-config.json` of the data folder for the next
// start without the network (a damaged cache file is set aside and reported).
class HttpRemoteConfig : public RemoteConfigService {
public:
    HttpRemoteConfig(std::string address, std::chrono::milliseconds timeout,
                     std::filesystem::path dataFolder, std::shared_ptr<MainThreadQueue> queue);

    // Where the next fetch goes (scripted runs point it at their own loopback server).
    void setAddress(std::string address);
    std::string address() const;

    void initializeAsync(CallbackReceiver receiver,
                         std::function<void(const std::optional<std::string>&)> done) override;
    void setFetchCompleted(CallbackReceiver receiver,
                           std::function<void(ConfigOrigin)> handler) override;
    void fetchConfigs() override;
    bool isFetching() const override { return fetching_; }
    void abandonFetch() override;

    bool getBool(const std::string& key, bool defaultValue) override;
    float getFloat(const std::string& key, float defaultValue, float min, float max) override;
    std::string getString(const std::string& key, const std::string& defaultValue) override;

    static constexpr const char* kCacheFile = "remote-config.json";

private:
    void complete(ConfigOrigin origin, nlohmann::json values);
    // The cached values (origin Cached), or none (Default).
    std::pair<ConfigOrigin, nlohmann::json> fallback();
    void wrongValue(const std::string& key, const char* expected);

    mutable std::mutex addressMutex_; // read on the service thread
    std::string address_;
    std::chrono::milliseconds timeout_;
    std::filesystem::path cacheFile_;
    std::shared_ptr<MainThreadQueue> queue_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    CallbackReceiver handlerReceiver_;
    std::function<void(ConfigOrigin)> handler_;
    nlohmann::json values_ = nlohmann::json::object();
    std::set<std::string> warned_;
    bool fetching_ = false;
    int fetch_ = 0; // an abandoned fetch's late answer sees a newer number
    ServiceWorker worker_{"remote-config"};
};

} // namespace kv
