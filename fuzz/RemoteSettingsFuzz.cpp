// Feeds arbitrary bytes to the remote settings service, as the server's answer and as the
// cache an earlier run left, then reads every key with every typed read, as the game does.
// Nothing may crash; a cache that fails is set aside.
#include "FuzzContentFolder.h"

#include "platform/services/MainThreadQueue.h"
#include "platform/services/config/HttpRemoteConfig.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace std::chrono_literals;
    static FuzzContentFolder folder; // the data folder
    static auto queue = std::make_shared<kv::MainThreadQueue>();
    static kv::HttpRemoteConfig service("", 100ms, folder.root(), queue);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string problem;
    (void)kv::HttpRemoteConfig::readDocument(text, problem);

    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder.root(), ec))
        std::filesystem::remove_all(e.path(), ec);
    folder.write(kv::HttpRemoteConfig::kCacheFile, text);
    bool done = false;
    service.setFetchCompleted({}, [&](kv::ConfigOrigin) { done = true; });
    service.fetchConfigs(); // no address: the cache, read on the service's thread
    while (!done) {
        queue->waitForPosted(100ms);
        queue->runPending();
    }
    if (auto values = kv::HttpRemoteConfig::readCache(text, problem))
        for (const auto& item : values->items()) {
            (void)service.getBool(item.key(), false);
            (void)service.getFloat(item.key(), 0.0f, -1.0f, 100.0f);
            (void)service.getString(item.key(), "");
        }
    return 0;
}
