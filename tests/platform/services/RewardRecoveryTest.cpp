/*
 * Checks that the coins for a rewarded video are paid once even when the game stops between the
 * end of the video and the server's answer. Coins arrive by two paths, the reward event of the
 * running game and the payer that a later start calls for rewards still in flight, and both add to
 * the same "Coins" value. The fixture replays several starts in one process over one in-memory
 * store and one server. The crash test uses real processes instead: it runs this same program as a
 * child, kills it after a finished video, repeats that over one data folder, then lets a last
 * child settle the rest and compares coins with grants.
 */
#include "AdTestKit.h"

#include "platform/core/CaptureLogSink.h"
#include "platform/services/HttpServerThread.h"
#include "platform/services/ads/AdNetworks.h"
#include "platform/services/ads/AdServices.h"
#include "platform/services/ads/MaxClient.h"
#include "platform/services/ads/RewardRecovery.h"
#include "platform/services/ads/RewardsInFlight.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Prefs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFrameCommit.h"
#include "platform/store/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <random>

extern char** environ;

namespace kv {
namespace {

using namespace std::chrono_literals;

// Each "run" is one start of the game over the same progress store and the same ad server.
class RewardRecoveryTest : public ::testing::Test {
protected:
    // The store goes into Prefs first because the payer reads and writes "Coins" through it. The
    // replaced payer is kept so that the destructor can put it back.
    RewardRecoveryTest() {
        Prefs::use(&store);
        previousPayer = RewardRecovery::setPayer([this](const std::string&, int amount) {
            Prefs::setInt("Coins", Prefs::getInt("Coins") + amount);
            ++recovered;
        });
    }
    // The order matters: the services stop while the payer and the store are still in place, then
    // the payer that captures this fixture is replaced, and Prefs lets go of the store before that
    // member is destroyed.
    ~RewardRecoveryTest() override {
        services.reset();
        RewardRecovery::setPayer(previousPayer);
        Prefs::use(nullptr);
    }

    // A start of the game: the clients over the server, paying each reward into "Coins".
    void start(const std::string& address = "") {
        // The previous run ends before the next one is created, so two sets of clients never share
        // the store. Neither counter is reset here; a test that needs a fresh count does it
        // itself.
        services.reset();
        AdServices::Options o;
        o.serverAddress = address;
        o.timeout = 2s;
        // Without an address the clients get the server object directly; with one they get no
        // object and must go through HTTP, where a test can drop requests.
        services = AdServices::start(address.empty() ? server : nullptr, o, presenter, w.queue);
        MaxAdEvents e;
        e.onAdReceivedReward = [this](const std::string&, const MaxReward& r, const MaxAdInfo&) {
            Prefs::setInt("Coins", Prefs::getInt("Coins") + r.amount);
            ++paidInRun;
        };
        // The handler is added again after each start. It counts in paidInRun while the payer
        // counts in recovered, which lets a test tell which path paid the same coins.
        AdNetworks::max()->addEvents(MaxAdFormat::Rewarded, {}, e);
    }
    // Shows a rewarded video and lets it run out.
    void watchToTheEnd() {
        // Stops at the earned reward and leaves the video open, so a caller that needs it closed
        // calls presenter->close() itself. No frame is pumped after the reward, so the caller
        // decides when the answer can be delivered.
        MaxNetwork& max = *AdNetworks::max();
        max.loadAd(MaxAdFormat::Rewarded, "rv");
        ASSERT_TRUE(w.pumpUntil([&] { return max.isAdReady(MaxAdFormat::Rewarded, "rv"); }));
        max.showAd(MaxAdFormat::Rewarded, "rv");
        presenter->last().shown();
        presenter->last().rewardEarned();
    }

    MemoryStore store;
    test::AdWorld w;
    std::shared_ptr<test::RecordingPresenter> presenter =
        std::make_shared<test::RecordingPresenter>();
    std::shared_ptr<AdServer> server =
        std::make_shared<AdServer>(test::testCreatives(), AdServer::Settings{});
    std::unique_ptr<AdServices> services;
    RewardRecovery::Payer previousPayer;
    int paidInRun = 0, recovered = 0;
};

TEST_F(RewardRecoveryTest, AGrantTheGameDidNotLiveToSeeIsPaidOnTheNextStartOnce) {
    start();
    watchToTheEnd();
    ASSERT_EQ(RewardsInFlight::list().size(), 1u) << "in the store before the report left";
    // The server grants; the game dies before the answer reaches a frame.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    // This loop sleeps instead of pumping w, since a pumped frame could deliver the answer and pay
    // the coins in this run. After 5 s it gives up, and the assertion below reports the missing
    // grant.
    while (server->grants().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    ASSERT_EQ(server->grants().size(), 1u);
    services.reset();
    w.pumpFor(20ms);
    EXPECT_EQ(Prefs::getInt("Coins"), 0);

    start();
    ASSERT_TRUE(w.pumpUntil([&] { return Prefs::getInt("Coins") == 3; }));
    // The 3 coins came through the payer, not through the reward event of the second run.
    EXPECT_EQ(recovered, 1);
    EXPECT_TRUE(RewardsInFlight::list().empty());
    // The third start must begin with the grant settled on both sides: gone from the store and
    // marked credited by the server.
    ASSERT_TRUE(w.pumpUntil([&] { return server->grants().front().credited; }));

    start();
    w.pumpFor(50ms);
    EXPECT_EQ(Prefs::getInt("Coins"), 3) << "once";
}

TEST_F(RewardRecoveryTest, AReportThatNeverReachedTheServerIsMadeOnTheNextStart) {
    // Atomic because the HTTP handler reads it while the test body changes it.
    std::atomic<bool> reachable{false};
    HttpServerThread http(
        [&](const std::string& path, const std::string& body, int& status, std::string& reply) {
            // Only event reports that mention a reward are refused. Other requests pass, so the
            // video can still be loaded and shown.
            if (!reachable && path == "/v1/events" && body.find("reward") != std::string::npos) {
                status = 503; // lost on its way
                return;
            }
            AdServerReply r = server->handle(path, body);
            status = r.status;
            reply = r.body;
        });
    // Port 0 lets the system pick a free port, so the clients take the real one from
    // http.address().
    ASSERT_TRUE(http.start("127.0.0.1", 0));
    start(http.address());
    watchToTheEnd();
    w.pumpFor(100ms);
    EXPECT_EQ(paidInRun, 0);
    EXPECT_TRUE(server->grants().empty());
    ASSERT_EQ(RewardsInFlight::list().size(), 1u) << "kept for the next start";

    reachable = true;
    start(http.address());
    ASSERT_TRUE(w.pumpUntil([&] { return Prefs::getInt("Coins") == 3; }));
    // The second run shows no video. It makes the kept report itself, and the grant that follows
    // is paid through the payer.
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(server->grants().size(), 1u);
    EXPECT_TRUE(RewardsInFlight::list().empty());
}

// Doubled grants, and grants that never come, leave nothing in flight to be paid later.
TEST_F(RewardRecoveryTest, ADoubledOrMissingGrantIsSettledInTheRunItself) {
    for (const char* mode : {"twice", "never", "once"}) {
        AdUnitSettings rewarded;
        rewarded.reward = mode;
        server->setFormatSettings("rewarded", rewarded);
        paidInRun = 0;
        // Coins carry over between the modes, so each pass measures its own gain: "twice" goes
        // from 0 to 3, "never" stays at 3 and "once" goes from 3 to 6.
        const int before = Prefs::getInt("Coins");
        start();
        watchToTheEnd();
        presenter->close();
        w.pumpFor(100ms);
        EXPECT_EQ(paidInRun, std::string(mode) == "never" ? 0 : 1) << mode;
        EXPECT_TRUE(RewardsInFlight::list().empty()) << mode;
        // A reward wrongly left in flight would be paid by this second start. It would show as a
        // nonzero recovered, which is not reset between modes and so must stay 0 throughout.
        start();
        w.pumpFor(50ms);
        EXPECT_EQ(recovered, 0) << mode;
        EXPECT_EQ(Prefs::getInt("Coins") - before, std::string(mode) == "never" ? 0 : 3) << mode;
    }
}

// ---- the kill loop: a child process watches rewarded videos until it is killed ----

constexpr const char* kChildSetup = "KORVESSA_REWARD_CHILD"; // "<data folder>|<address>|<mode>"

// Runs frames until the condition holds or the limit passes. The condition is tested first, so one
// that already holds runs no frame. A timeout is not reported, and a condition that is constantly
// false simply runs frames for the whole limit.
void pump(World& world, MainThreadQueue& queue, const std::function<bool()>& until,
          std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!until() && std::chrono::steady_clock::now() < deadline) {
        world.frame();
        queue.waitForPosted(2ms);
    }
}

// Not a test of its own but the body of the child process. It does its work only when the setup
// variable is present, and its mode decides whether it watches videos without end or settles and
// exits.
TEST(RewardCrashChild, WatchesRewardedVideosUntilKilled) {
    const char* setup = std::getenv(kChildSetup);
    if (!setup)
        GTEST_SKIP() << "the child of RewardCrashTest; it runs only in that test's processes";
    const std::string text = setup;
    // Splits at the first and the last bar: for "a|b|watch" these are at 1 and 3, so the folder is
    // "a", the address is the one character from 2, "b", and the mode starts at 4.
    const auto bar1 = text.find('|'), bar2 = text.rfind('|');
    const std::string folder = text.substr(0, bar1),
                      address = text.substr(bar1 + 1, bar2 - bar1 - 1),
                      mode = text.substr(bar2 + 1);
    auto opened = SqliteStore::open(folder);
    ASSERT_TRUE(opened.store) << opened.error;
    Prefs::use(opened.store.get());
    World world;
    auto queue = MainThreadQueue::install(world);
    world.emplaceSubsystem(std::make_unique<StoreFrameCommit>());
    RewardRecovery::setPayer([](const std::string&, int amount) {
        Prefs::setInt("Coins", Prefs::getInt("Coins") + amount);
    });
    auto presenter = std::make_shared<test::RecordingPresenter>();
    AdServices::Options o;
    o.serverAddress = address;
    o.timeout = 2s;
    auto services = AdServices::start(nullptr, o, presenter, queue);
    MaxNetwork& max = *AdNetworks::max();
    bool rewarded = false;
    MaxAdEvents e;
    // The coins are added and saved before the flag lets the loop go on to the next video, so this
    // payment does not wait for a later save.
    e.onAdReceivedReward = [&](const std::string&, const MaxReward& r, const MaxAdInfo&) {
        Prefs::setInt("Coins", Prefs::getInt("Coins") + r.amount);
        Prefs::save();
        rewarded = true;
    };
    max.addEvents(MaxAdFormat::Rewarded, {}, e);
    // The settling child watches nothing. It runs frames until the queue is idle and no reward is
    // in flight, at most 5 s.
    if (mode == "settle") {
        pump(
            world, *queue, [&] { return queue->idle() && RewardsInFlight::list().empty(); }, 5s);
        pump(
            world, *queue, [] { return false; }, 100ms);
        // Shutdown goes from user to owner: the services stop first, then Prefs drops its pointer,
        // then the store closes. Returning normally gives the exit code 0 that the parent waits
        // for.
        services.reset();
        Prefs::use(nullptr);
        opened.store->close();
        return;
    }
    // There is no way out of this loop; the parent's SIGKILL ends it.
    for (;;) {
        max.loadAd(MaxAdFormat::Rewarded, "rv");
        pump(
            world, *queue, [&] { return max.isAdReady(MaxAdFormat::Rewarded, "rv"); }, 2s);
        max.showAd(MaxAdFormat::Rewarded, "rv");
        presenter->last().shown();
        presenter->last().rewardEarned();
        // Printed after the reward is earned but before the frames that could deliver the grant,
        // so the parent can kill on either side of it. Standard output is a pipe here and
        // therefore buffered; without the flush the parent would not see the line in time.
        std::puts("earned");
        std::fflush(stdout);
        pump(
            world, *queue, [&] { return rewarded; }, 2s);
        // Cleared for the next video, or the next wait would end at once on the old reward.
        rewarded = false;
        presenter->close();
        pump(
            world, *queue, [] { return false; }, 5ms);
    }
}

// A child running the test above; its standard output comes through a pipe.
struct Child {
    pid_t pid = -1;
    int out = -1;

    // The setup travels in the environment because the command line holds only the test filter. In
    // the child the pipe's write end becomes standard output. The parent closes its own copy of
    // that end, so that reading ends once the child is gone.
    Child(const std::string& setup) {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back(std::string(kChildSetup) + "=" + setup);
        // The pointers are taken only after env is complete, since a growing vector may move its
        // strings and leave earlier pointers dangling. The list must end with a null pointer.
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        // This link names the running executable, so the child is the same test program, narrowed
        // by the filter to the one child test.
        std::string program = "/proc/self/exe";
        std::string filter = "--gtest_filter=RewardCrashChild.WatchesRewardedVideosUntilKilled";
        char* argv[] = {program.data(), filter.data(), nullptr};
        EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        out = pipeFds[0];
    }
    // For a watching child this is the kill that the crash test is about. Waiting for the process
    // afterwards means that it is gone before the next child opens the same folder.
    ~Child() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(out);
    }
    // True once the child printed `line` `times` times, within `limit`.
    bool waitFor(const std::string& line, int times, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // Counts whole lines in everything received so far, not just since the last call:
        // "earned\nearned\n" gives 2, while a piece such as "earn" counts once its newline has
        // arrived.
        auto seen = [&] {
            int n = 0;
            for (auto at = buffer.find(line + "\n"); at != std::string::npos;
                 at = buffer.find(line + "\n", at + 1))
                ++n;
            return n;
        };
        while (seen() < times) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Poll gets only the time that is left, so many small chunks cannot stretch the limit.
            // A timeout, an error or the end of the output gives false.
            pollfd p{out, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char chunk[4096];
            const long n = ::read(out, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Gives the exit code, or -1 when the limit passes or a signal ended the child. After a
    // timeout the pid is kept, so the destructor still kills the process.
    int wait(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        int status = 0;
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return -1;
            std::this_thread::sleep_for(5ms);
        }
        // The process has been collected and its number may be reused, so the destructor must not
        // signal it.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string buffer;
};

TEST(RewardCrashTest, EveryGrantedRewardIsPaidOnceThroughFiftyKillsAroundTheEndOfVideos) {
    int kills = 50;
    if (const char* n = std::getenv("KORVESSA_REWARD_KILLS")) // more by hand, for figures
        kills = std::atoi(n);
    AdServer::Settings settings;
    // With a 30 ms grant and a kill 0 to 80 ms after the video, a draw of 10 tends to fall before
    // the answer and a draw of 60 after it.
    settings.formats["rewarded"].latencyMs = 30; // the grant takes a moment, as over a network
    auto server = std::make_shared<AdServer>(test::testCreatives(), settings);
    std::atomic<int> paidLate{0}, reportedLate{0};
    HttpServerThread http(
        [&](const std::string& path, const std::string& body, int& status, std::string& reply) {
            AdServerReply r = server->handle(path, body);
            status = r.status;
            reply = r.body;
            // Tallies what later starts asked about, for the figures printed at the end; no check
            // depends on these counts.
            if (path != "/v1/rewards")
                return;
            const nlohmann::json answer = nlohmann::json::parse(r.body);
            for (const auto& e : answer["rewards"]) {
                if (e["state"] == "granted")
                    ++paidLate;
                else if (e["state"] == "pending")
                    ++reportedLate;
            }
        });
    ASSERT_TRUE(http.start("127.0.0.1", 0));
    test::TempFolder data;
    // A fixed seed repeats the same draws in each run, though the exact moment of a kill still
    // depends on scheduling.
    std::mt19937 random(27);
    for (int k = 0; k < kills; ++k) {
        // Each child lives for one pass, and its destructor does the killing. Folder and server
        // stay the same throughout, so rewards left by one child are met by the next.
        Child child(data.path().string() + "|" + http.address() + "|watch");
        const int videos = std::uniform_int_distribution<int>(1, 2)(random);
        ASSERT_TRUE(child.waitFor("earned", videos, 10s)) << child.buffer;
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 80)(random)));
    } // killed
    Child settle(data.path().string() + "|" + http.address() + "|settle");
    ASSERT_EQ(settle.wait(30s), 0) << settle.buffer;

    const std::vector<AdServer::Grant> grants = server->grants();
    auto opened = SqliteStore::open(data.path());
    ASSERT_TRUE(opened.store);
    const int coins = opened.store->getInt("Coins", 0);
    // With 60 grants there must be 180 coins; fewer means an unpaid grant, more means one paid
    // twice.
    EXPECT_EQ(coins, 3 * static_cast<int>(grants.size())) << "every grant paid, none twice";
    for (const AdServer::Grant& g : grants)
        EXPECT_EQ(g.times, 1) << g.id;
    // A missing key and a stored empty list both pass as nothing in flight.
    EXPECT_EQ(opened.store->getString(RewardsInFlight::kKey, "[]"), "[]");
    std::printf("%d kills: %zu rewards granted and %d coins paid; %d granted rewards and %d "
                "unsent reports were settled by a later start\n",
                kills, grants.size(), coins, paidLate.load(), reportedLate.load());
}

} // namespace
} // namespace kv
