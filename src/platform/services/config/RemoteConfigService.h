#pragma once

#include "platform/services/CallbackReceiver.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace kv {

// Where the values of a completed fetch came from (the service's own numbering).
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

// The remote configuration service with its services platform: an asynchronous start, one
// fetch, and typed reads with defaults. Main thread only; completions run at the start of a
// later frame while their receiver is there. Game code finds it through `current()`.
class RemoteConfigService {
public:
    virtual ~RemoteConfigService() = default;

    // Starts the services platform; `done` gets no error or the failure's message.
    virtual void initializeAsync(CallbackReceiver receiver,
                                 std::function<void(const std::optional<std::string>&)> done) = 0;
    // The one handler of the fetch-completed event.
    virtual void setFetchCompleted(CallbackReceiver receiver,
                                   std::function<void(ConfigOrigin)> handler) = 0;
    virtual void fetchConfigs() = 0;
    virtual bool isFetching() const = 0;
    // Completes a fetch still under way, at once, with the cached values or else the defaults;
    // its answer is then only kept for the next run.
    virtual void abandonFetch() = 0;

    // A key missing from the values, or holding another type (or a float outside
    // [min, max]), reads as the default; a wrong one is reported once, naming the key.
    virtual bool getBool(const std::string& key, bool defaultValue) = 0;
    virtual float getFloat(const std::string& key, float defaultValue, float min = -3.0e38f,
                           float max = 3.0e38f) = 0;
    virtual std::string getString(const std::string& key, const std::string& defaultValue) = 0;

    static void use(std::shared_ptr<RemoteConfigService> service);
    static RemoteConfigService* current();
};

} // namespace kv
