/*
 * Runs the two service modes in the test's own process and checks what they answer over a local
 * socket and what status they return. Each server test goes through one helper, which picks a
 * port, runs the mode on a second thread, polls until an answer comes, then raises the interrupt
 * and collects the status. The last test needs no thread, because a bad settings file makes the
 * run return by itself.
 */
#include "ServiceModes.h"

#include "platform/services/HttpCall.h"
#include "platform/services/HttpServerThread.h"
#include "platform/store/TempFolder.h"

#include <CLI/CLI.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <fstream>
#include <future>
#include <thread>

namespace kv {
namespace {

using namespace std::chrono_literals;

// Port 0 lets the system pick an unused port. The probe is a local, so it is destroyed on return,
// before the mode under test binds that number itself.
int freePort() {
    HttpServerThread probe([](const std::string&, const std::string&, int&, std::string&) {});
    probe.start("127.0.0.1", 0);
    return probe.port();
}

// Runs the mode as the command line gives it, asks it one thing over the socket, then
// interrupts it as a terminal would.
HttpResult askServer(std::vector<std::string> args, const std::function<HttpResult(int)>& ask,
                     int& exitStatus) {
    const int port = freePort();
    for (auto& a : args)
        if (a == "PORT")
            a = std::to_string(port);
    ServiceModes modes;
    CLI::App cli;
    modes.addOptions(cli);
    // CLI11 takes a vector of arguments last one first, so the natural order is turned round
    // before parsing.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    cli.parse(reversed);
    auto running = std::async(std::launch::async, [&] { return modes.run(KORVESSA_CONTENT_DIR); });
    HttpResult r;
    // The server thread needs a moment to start listening, so early calls may fail; the loop tries
    // up to 100 times, pausing 10 ms before each, and stops at the first answer.
    for (int i = 0; i < 100 && r.outcome != HttpResult::Outcome::Answered; ++i) {
        std::this_thread::sleep_for(10ms);
        r = ask(port);
    }
    // The signal goes to this very process and ends the running mode; get() then waits for it, so
    // the port's user is finished before the helper returns.
    std::raise(SIGINT);
    exitStatus = running.get();
    return r;
}

TEST(ServiceModesTest, TheAdServerAndTheSettingsServerAnswerOnTheirPorts) {
    int status = -1;
    HttpResult ad = askServer(
        {"--ad-server", "PORT"},
        [](int port) {
            return HttpCall::postJson("http://127.0.0.1:" + std::to_string(port), "/v1/ads",
                                      R"({"network":"admob","unit":"u","format":"banner"})", 500ms);
        },
        status);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(ad.ok()) << ad.detail;
    EXPECT_TRUE(nlohmann::json::parse(ad.body).contains("creative"));

    test::TempFolder folder;
    std::ofstream(folder.path() / "settings.json") << R"({"AdInter": true})";
    HttpResult settings = askServer(
        {"--config-server", "PORT", (folder.path() / "settings.json").string()},
        [](int port) {
            return HttpCall::get("http://127.0.0.1:" + std::to_string(port), "/any", 500ms);
        },
        status);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(settings.ok()) << settings.detail;
    EXPECT_EQ(nlohmann::json::parse(settings.body)["AdInter"], true);
}

TEST(ServiceModesTest, ASettingsFileThatIsNotJsonIsRefusedByName) {
    test::TempFolder folder;
    std::ofstream(folder.path() / "bad.json") << "{\"AdInter\": tr";
    ServiceModes modes;
    CLI::App cli;
    modes.addOptions(cli);
    // Already in the reversed order that the parser wants: it reads as --config-server 8000 and
    // then the path.
    std::vector<std::string> args{(folder.path() / "bad.json").string(), "8000", "--config-server"};
    cli.parse(args);
    testing::internal::CaptureStderr();
    EXPECT_EQ(modes.run(KORVESSA_CONTENT_DIR), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("bad.json is not a readable JSON object"),
              std::string::npos);
}

} // namespace
} // namespace kv
