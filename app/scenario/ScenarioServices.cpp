/*
 * Carries out the script lines that steer the game's outside services: it points remote settings
 * at a local server, a prepared cache or a dead address, changes the embedded ad server, and waits
 * for service threads. Files are found relative to the script's folder. A form returns as soon as
 * it matches, and a line that matches none ends at the usage text.
 */
#include "ScenarioServices.h"

#include "GameHost.h"
#include "OutsideServices.h"
#include "platform/services/HttpServerThread.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/ads/AdServer.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/config/HttpRemoteConfig.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace kv::scenario {

ScenarioServices::ScenarioServices(GameHost& host, std::filesystem::path scriptFolder)
    : host_(host), scriptFolder_(std::move(scriptFolder)) {}

// Defined where HttpServerThread is a complete type, as unique_ptr needs to destroy it.
ScenarioServices::~ScenarioServices() = default;

std::string ScenarioServices::execute(const std::vector<std::string>& w) {
    const std::string what = w.size() > 1 ? w[1] : "";
    OutsideServices& services = host_.services();
    if (what == "settle" && w.size() == 2) {
        // Service threads work in real time while the game's clock is simulated.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int quietFrames = 0;
        // Two idle frames in a row are required, because a frame may itself start new work. Idle,
        // busy, idle, idle counts 1, 0, 1, 2 and ends.
        while (quietFrames < 2) {
            if (std::chrono::steady_clock::now() > deadline)
                return "the services were still busy after 10 seconds";
            host_.world().frame();
            quietFrames = services.queue().idle() ? quietFrames + 1 : 0;
            // Waits up to 5 real milliseconds for a thread to post something, so that simulated
            // time does not race ahead while the work is under way.
            if (quietFrames == 0)
                services.queue().waitForPosted(std::chrono::milliseconds(5));
        }
        return {};
    }
    if (what == "config-server" && w.size() == 3) {
        std::ifstream in(scriptFolder_ / w[2]);
        if (!in)
            return "the remote settings file " + (scriptFolder_ / w[2]).string() +
                   " cannot be read";
        std::stringstream text;
        text << in.rdbuf();
        // The handler owns a copy of the text and gives it as the reply to any request. A second
        // config-server line replaces the earlier server.
        configServer_ = std::make_unique<HttpServerThread>(
            nullptr, [body = text.str()](const std::string&, const std::string&, int& status,
                                         std::string& reply) {
                status = 200;
                reply = body;
            });
        // Port 0 lets the system pick a free port, so the address can be read only after a
        // successful start.
        if (!configServer_->start("127.0.0.1", 0))
            return "no loopback port is free for the remote settings";
        services.remoteConfig().setAddress(configServer_->address() + "/settings.json");
        return {};
    }
    if (what == "config-cache" && w.size() == 3) {
        // What an earlier run would have kept.
        std::filesystem::path cache = host_.dataFolder() / HttpRemoteConfig::kCacheFile;
        std::ifstream in(scriptFolder_ / w[2]);
        std::stringstream text;
        text << in.rdbuf();
        if (!in)
            return "the remote settings file " + (scriptFolder_ / w[2]).string() +
                   " cannot be read";
        // FILE holds just the values and is wrapped here: {"a": 1} is stored as {"values": {"a":
        // 1}}. An existing cache is overwritten.
        std::ofstream(cache) << "{\"values\": " << text.str() << "}\n";
        return {};
    }
    if (what == "config-offline" && w.size() == 2) {
        services.remoteConfig().setAddress("http://127.0.0.1:9/settings.json");
        return {};
    }
    // Null both when there are no ads and when the ad server is not embedded. The forms above do
    // not need it and so work either way.
    AdServer* server = services.ads() ? services.ads()->embeddedServer() : nullptr;
    if (what == "consent-required" && w.size() == 3 && (w[2] == "true" || w[2] == "false")) {
        if (!server)
            return "the ad server is not the embedded one";
        server->setConsentRequired(w[2] == "true");
        return {};
    }
    if (what == "ad-server" && w.size() == 3) {
        if (!server)
            return "the ad server is not the embedded one";
        std::string error;
        auto settings = AdServer::readSettings(scriptFolder_ / w[2], error);
        if (!settings)
            return "the ad server settings cannot be used: " + error;
        // Handed over only after the file was read in full, so a bad file leaves the running
        // server's settings alone.
        server->useSettings(std::move(*settings));
        return {};
    }
    return "usage: services settle | config-server FILE | config-cache FILE | config-offline | "
           "consent-required true|false | ad-server FILE";
}

} // namespace kv::scenario
