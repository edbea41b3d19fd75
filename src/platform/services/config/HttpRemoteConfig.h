#pragma once

#include "platform/services/HttpCancel.h"
#include "platform/services/ServiceWorker.h"
#include "platform/services/config/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

namespace kv {

class MainThreadQueue;

// The remote configuration service of this desktop build: the fetch is an HTTP(S) GET of a
// JSON object from `address` (none: the cache or the defaults at once), the whole exchange
// within the time-out; a good answer is kept in `remote-config.json` of the data folder for
// the next start without the network. Answers and the cache are read as content is (at most
// 1 MB, nesting at most ContentFiles::kMaxDepth deep); a cache that fails is set aside and
// reported by name, and a cache that cannot be written leaves the one before in place.
class HttpRemoteConfig : public RemoteConfigService {
public:
    HttpRemoteConfig(std::string address, std::chrono::milliseconds timeout,
                     std::filesystem::path dataFolder, std::shared_ptr<MainThreadQueue> queue);
    // Cuts a fetch under way short, so quitting does not wait on the network.
    ~HttpRemoteConfig() override;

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
    static constexpr std::size_t kMaxCacheBytes = (1u << 20) + 64; // an answer, wrapped

    // The values of a settings document, or none with `problem` saying why (also fed to the
    // fuzzer).
    static std::optional<nlohmann::json> readDocument(std::string_view text, std::string& problem);
    // The values of a cache file's text ({"values": {...}}), or none with `problem`.
    static std::optional<nlohmann::json> readCache(std::string_view text, std::string& problem);

private:
    void complete(ConfigOrigin origin, nlohmann::json values);
    void keep(const nlohmann::json& values);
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
    HttpCancel cancel_;
    ServiceWorker worker_{"remote-config"}; // last: joined first, after the cancel
};

} // namespace kv
