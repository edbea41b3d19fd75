/*
 * Runs one of two small HTTP servers until a signal ends it. Parsing fills a port or a PORT FILE
 * pair, and validate() must pass before run(), which converts the port text without checking it
 * again. Each branch of run() prepares its content and wraps it in a handler, then both share
 * serveUntilInterrupted(), so unusable content ends the run with status 1 before a port is opened.
 */
#include "ServiceModes.h"

#include "CommandLine.h"

#include "platform/scene/ContentFiles.h"
#include "platform/services/HttpCall.h"
#include "platform/services/HttpServerThread.h"
#include "platform/services/ads/AdServer.h"
#include "platform/store/DataFile.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <csignal>
#include <iostream>
#include <thread>

namespace kv {

namespace {
// Set by the signal handler, read by the serving thread (and by tests on another thread).
std::atomic<bool> g_stop{false};
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler may only touch this");

int serveUntilInterrupted(HttpServerThread& server, int port, const std::string& what) {
    // Cleared on each call, so a stop left from an earlier run in the same process does not end
    // this one at once.
    g_stop = false;
    // The handlers only set the flag; the loop below sees it within about 100 ms and stops the
    // server outside the signal handler.
    std::signal(SIGINT, [](int) { g_stop = true; });
    std::signal(SIGTERM, [](int) { g_stop = true; });
    if (!server.start("127.0.0.1", port)) {
        std::cerr << "korvessa: port " << port << " cannot be opened for the " << what << "\n";
        return 1;
    }
    std::cout << "korvessa: " << what << " at " << server.address() << std::endl;
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    return 0;
}
} // namespace

void ServiceModes::addOptions(CLI::App& cli) {
    cli.add_option("--ad-server", adServerPort_, "Serve the ad server on 127.0.0.1:PORT")
        ->check(CommandLine::wholeNumber(1, 65535))
        ->type_name("PORT");
    // Both values land in one vector, port text first and file second, so the port's range is left
    // to validate().
    cli.add_option("--config-server", configServer_,
                   "Serve the remote settings document FILE on 127.0.0.1:PORT")
        ->expected(2)
        ->type_name("PORT FILE");
}

std::string ServiceModes::validate(const Shared&) {
    if (adServerPort_ != 0 && !configServer_.empty())
        return "--ad-server and --config-server cannot run together: pick one";
    if (!configServer_.empty()) {
        std::string port = configServer_[0];
        // Applies the same range check as --ad-server by hand; an empty answer means the port is
        // fine.
        if (std::string problem = CommandLine::wholeNumber(1, 65535)(port); !problem.empty())
            return "--config-server: the port " + problem;
    }
    return {};
}

// Port 0 stands for "not given", since the parser accepts only 1 to 65535.
bool ServiceModes::requested() const {
    return adServerPort_ != 0 || !configServer_.empty();
}

int ServiceModes::run(const std::filesystem::path& contentDir) const {
    if (adServerPort_ != 0) {
        std::string error;
        std::shared_ptr<AdServer> ads = AdServer::fromContent(contentDir, error);
        if (!ads) {
            std::cerr << "korvessa: " << error << "\n";
            return 1;
        }
        // The handler holds a shared pointer, which keeps the ad server alive as long as the
        // handler exists.
        HttpServerThread server([ads](const std::string& path, const std::string& body, int& status,
                                      std::string& reply) {
            AdServerReply r = ads->handle(path, body);
            status = r.status;
            reply = std::move(r.body);
        });
        return serveUntilInterrupted(server, adServerPort_, "ad server");
    }

    const int port = std::stoi(configServer_[0]); // checked by validate()
    // What the game would refuse is refused here already.
    const DataFile::Contents file = DataFile::read(configServer_[1], HttpCall::kMaxAnswerBytes);
    std::string problem =
        file.status == DataFile::Status::Missing ? "does not exist" : file.problem;
    std::optional<nlohmann::json> doc;
    if (file.ok())
        doc = ContentFiles::parse(file.text, problem);
    // A list such as [1, 2] is refused even when it parses, because the top level has to be an
    // object.
    if (!doc || !doc->is_object()) {
        std::cerr << "korvessa: --config-server: " << configServer_[1]
                  << " is not a readable JSON object"
                  << (problem.empty() ? "" : " (" + problem + ")") << "\n";
        return 1;
    }
    // Serialised once: the handler ignores path and body and answers with this text, so later
    // edits to the file show only after a restart.
    const std::string body = doc->dump();
    HttpServerThread server(
        nullptr, [body](const std::string&, const std::string&, int& status, std::string& reply) {
            status = 200;
            reply = body;
        });
    return serveUntilInterrupted(server, port, "remote settings server");
}

} // namespace kv
