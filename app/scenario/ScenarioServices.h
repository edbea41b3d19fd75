#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kv {
class GameHost;
class HttpServerThread;
} // namespace kv

namespace kv::scenario {

// The scenario commands for the outside services (see docs/scenarios.md):
//   services settle                        frames until the service threads are quiet
//   services config-server FILE            serve FILE as the remote settings on loopback
//   services config-cache FILE             FILE as the cache an earlier run left
//   services config-offline                remote settings from an address nobody answers
//   services consent-required true|false   the ad server's answer for this player's region
//   services ad-server FILE                 the embedded ad server's settings from FILE (the
//                                           shape of content/ads/server.json)
class ScenarioServices {
public:
    ScenarioServices(GameHost& host, std::filesystem::path scriptFolder);
    ~ScenarioServices();

    // Empty when the command worked, else why not.
    std::string execute(const std::vector<std::string>& words);

private:
    GameHost& host_;
    std::filesystem::path scriptFolder_;
    std::unique_ptr<HttpServerThread> configServer_;
};

} // namespace kv::scenario
