/*
 * Exercises HttpRemoteConfig against loopback servers and a real cache file in a temporary folder:
 * bad answers, bad caches, a failed write and a quit in mid-fetch. Most tests go through fetch(),
 * which builds a service, starts one fetch and pumps the world until the callback names the
 * origin; they then look at the folder and the captured log. The quitting test drives the service
 * itself, since it must let go before the answer is complete.
 */
#include "AdTestKit.h"
#include "RawServer.h"

#include "platform/core/CaptureLogSink.h"
#include "platform/services/HttpServerThread.h"
#include "platform/services/config/HttpRemoteConfig.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <future>

namespace kv {
namespace {

using namespace std::chrono_literals;

class HttpRemoteConfigTest : public ::testing::Test {
protected:
    // One fetch from `address` (empty: none); the origin it completed with.
    ConfigOrigin fetch(const std::string& address) {
        // Kept in the fixture, not in a local, so that a test can still ask the service for values
        // after this returns.
        service = std::make_shared<HttpRemoteConfig>(address, 2s, data.path(), w.queue);
        std::optional<ConfigOrigin> origin;
        service->setFetchCompleted({}, [&](ConfigOrigin o) { origin = o; });
        service->fetchConfigs();
        EXPECT_TRUE(w.pumpUntil([&] { return origin.has_value(); }));
        return origin.value_or(ConfigOrigin::Default);
    }
    std::filesystem::path cache() const { return data.path() / HttpRemoteConfig::kCacheFile; }
    void writeCache(const std::string& text) const { std::ofstream(cache()) << text; }
    bool keptAside() const {
        for (const auto& e : std::filesystem::directory_iterator(data.path()))
            if (e.path().filename().string().starts_with("remote-config.json.corrupt-"))
                return true;
        return false;
    }
    bool logged(const std::string& part, LogLevel level) const {
        for (const LogLine& l : log->lines())
            if (l.level == level && l.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    bool errorNames(const std::string& what) const {
        for (const LogLine& l : log->lines())
            if (l.level == LogLevel::Error && l.text.find(cache().string()) != std::string::npos &&
                l.text.find(what) != std::string::npos)
                return true;
        return false;
    }

    test::TempFolder data;
    CaptureLogSink::Scope log;
    test::AdWorld w;
    std::shared_ptr<HttpRemoteConfig> service;
};

// The value opens and closes `depth` arrays, so nested(2) gives {"AdInter": [[]]}; the text is 2 *
// depth + 13 bytes long.
std::string nested(int depth) {
    return "{\"AdInter\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

TEST_F(HttpRemoteConfigTest, AnAnswerNestedTooDeepIsRefusedAndTheCacheUsed) {
    writeCache(R"({"values": {"AdInter": true}})");
    HttpServerThread server(
        nullptr, [](const std::string&, const std::string&, int& status, std::string& reply) {
            status = 200;
            reply = nested(100000); // 200 kB
        });
    ASSERT_TRUE(server.start("127.0.0.1", 0));
    EXPECT_EQ(fetch(server.address() + "/settings.json"), ConfigOrigin::Cached);
    EXPECT_TRUE(service->getBool("AdInter", false));
    EXPECT_TRUE(logged("nest deeper than 1000 levels", LogLevel::Warning));
    // 29 bytes is the exact length of the text written above; a cache replaced by the refused
    // answer would have another size.
    EXPECT_EQ(std::filesystem::file_size(cache()), 29u) << "the good cache stays";
}

// A cache that fails the content limits is set aside and reported by name, at every start.
TEST_F(HttpRemoteConfigTest, ACacheBeyondTheLimitsIsSetAsideByName) {
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    // Each text breaks one rule: depth, size (2 MiB of padding), JSON cut off in the middle of
    // `true`, and valid JSON without the "values" object that wraps a cache.
    for (const Case& c :
         {Case{"NestedTooDeep", "{\"values\": " + nested(100000) + "}", "nest deeper"},
          Case{"TooLarge", "{\"values\": {\"pad\": \"" + std::string(2u << 20, 'a') + "\"}}",
               "is larger than"},
          Case{"NotJson", "{\"values\": {\"AdInter\": tr", "malformed JSON"},
          Case{"NoValues", "{\"AdInter\": true}", "holds no {\"values\""}}) {
        log->clear();
        writeCache(c.text);
        // With no address there is no server to ask, so a cache that is refused leaves only the
        // defaults.
        EXPECT_EQ(fetch(""), ConfigOrigin::Default) << c.name;
        EXPECT_FALSE(std::filesystem::exists(cache())) << c.name;
        EXPECT_TRUE(keptAside()) << c.name;
        EXPECT_TRUE(errorNames(c.why)) << c.name;
        // Removes the set-aside copy, which would make keptAside() true for the next case whatever
        // happened there.
        for (const auto& e : std::filesystem::directory_iterator(data.path()))
            std::filesystem::remove_all(e.path());
    }
}

// Scoped: file writes of this process fail beyond `bytes`, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        // Crossing the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
        // the write fail with EFBIG instead.
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit drops; an unprivileged process could not raise a lowered hard limit
        // again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

TEST_F(HttpRemoteConfigTest, ACacheThatCannotBeWrittenLeavesTheOneBeforeAndSaysSo) {
    const std::string before = R"({"values": {"AdInter": true, "AdBanner": true}})";
    writeCache(before);
    const std::string document =
        "{\"AdMrec\": true, \"pad\": \"" + std::string(64u << 10, 'a') + "\"}";
    HttpServerThread server(
        nullptr, [&](const std::string&, const std::string&, int& status, std::string& reply) {
            status = 200;
            reply = document;
        });
    ASSERT_TRUE(server.start("127.0.0.1", 0));
    {
        // The limit is in force for the fetch alone and is gone before the results are checked.
        // The origin is still Remote, because the answer itself arrived.
        FileSizeLimit full(16u << 10);
        EXPECT_EQ(fetch(server.address() + "/settings.json"), ConfigOrigin::Remote);
    }
    std::ifstream in(cache());
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, before) << "the last good settings are still there";
    EXPECT_TRUE(log->contains("The remote settings cache " + cache().string() +
                              " cannot be written (File too large); the one from before is kept"));
    for (const auto& e : std::filesystem::directory_iterator(data.path()))
        EXPECT_FALSE(e.path().filename().string().find(".tmp") != std::string::npos)
            << "no half-written file is left behind";
}

// The service going away (the game quitting) does not wait for a server that trickles.
TEST_F(HttpRemoteConfigTest, QuittingDuringAFetchDoesNotWaitForTheServer) {
    // Declared before the server so that it outlives the serve thread that sets it.
    std::promise<bool> finished;
    test::RawServer server([&](int fd) {
        test::readHead(fd);
        finished.set_value(test::trickle(fd,
                                         "HTTP/1.1 200 OK\r\nX-Pad: " + std::string(200, 'a') +
                                             "\r\nContent-Length: 2\r\n\r\n{}",
                                         20ms));
    });
    service = std::make_shared<HttpRemoteConfig>(server.address() + "/settings.json", 60s,
                                                 data.path(), w.queue);
    service->fetchConfigs();
    // Waits for a connection, as releasing the service earlier could leave nothing to interrupt
    // and `finished` never set.
    while (server.accepted() == 0)
        std::this_thread::sleep_for(2ms);
    service.reset();
    auto done = finished.get_future();
    // The whole answer is 249 bytes at 20 ms each, about 5 s, so it would also be over within 10
    // s; the value, not the wait, shows that the client left early.
    ASSERT_EQ(done.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(done.get()) << "the fetch stayed to the end of the answer";
}

} // namespace
} // namespace kv
