// Feeds arbitrary bytes to the ad server's request handler: the first byte picks the service,
// the rest is the request body. Nothing may crash or throw, and every answer is JSON.
#include "platform/services/ads/AdServer.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> paths{
        "/v1/init",         "/v1/ads",     "/v1/events",           "/v1/consent",
        "/v1/consent/form", "/v1/rewards", "/v1/rewards/credited", "/v1/\xff"};
    // One server for the whole run, as a real one lives: ads issued earlier get their events.
    static const std::shared_ptr<kv::AdServer> server = [] {
        kv::AdCreative creative;
        creative.id = "fuzz";
        creative.title = "Fuzz";
        kv::AdServer::Settings settings;
        settings.formats["rewarded"].reward = "twice";
        return std::make_shared<kv::AdServer>(std::vector<kv::AdCreative>{creative}, settings);
    }();
    if (size == 0)
        return 0;
    const std::string& path = paths[data[0] % paths.size()];
    const kv::AdServerReply reply =
        server->handle(path, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if (!reply.body.empty() && !nlohmann::json::accept(reply.body))
        __builtin_trap(); // an answer that is not JSON
    return 0;
}
