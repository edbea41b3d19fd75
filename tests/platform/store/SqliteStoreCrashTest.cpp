// A game killed at random moments: the file must open clean every time and keep every value
// that save now had confirmed. The writer is a forked child so SIGKILL hits a real process.
#include "platform/core/CaptureLogSink.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/TempFolder.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kv {
namespace {

constexpr int kKeys = 5;
constexpr int kSaveEvery = 7;

// Runs in the child until killed: one frame per counter value, a save now every few frames,
// each completed save reported to the parent.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& folder,
                                   const std::vector<std::string>& keys, int reportFd) {
    auto opened = SqliteStore::open(folder);
    if (!opened.store)
        _exit(3);
    SqliteStore& store = *opened.store;
    int counter = store.getInt(keys[0]);
    for (;;) {
        ++counter;
        for (const std::string& key : keys)
            store.setInt(key, counter);
        store.setString("LevelName", "mission " + std::to_string(counter));
        store.commitFrame();
        if (counter % kSaveEvery == 0) {
            store.save();
            if (write(reportFd, &counter, sizeof counter) != sizeof counter)
                _exit(4);
        }
    }
}

// The last counter the child reported; writes of an int to a pipe are atomic.
int lastReported(int readFd, int previous) {
    int value = 0;
    int last = previous;
    while (read(readFd, &value, sizeof value) == sizeof value)
        last = value;
    return last;
}

TEST(SqliteStoreCrash, KilledAtRandomTheFileOpensIntactWithEverySavedValue) {
    test::TempFolder folder;
    std::vector<std::string> keys;
    for (int k = 0; k < kKeys; ++k)
        keys.push_back("Counter" + std::to_string(k));
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> delayMs(5, 120);

    int saved = 0;
    int seen = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(folder.path(), keys, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, status " << status;
        saved = lastReported(fds[0], saved);
        close(fds[0]);

        CaptureLogSink::Scope log;
        auto opened = SqliteStore::open(folder.path());
        ASSERT_NE(opened.store, nullptr) << opened.error;
        EXPECT_TRUE(log->lines().empty()) << log->lines().front().text;
        const int value = opened.store->getInt(keys[0]);
        EXPECT_GE(value, saved);
        EXPECT_GE(value, seen);
        // One frame is one transaction: all or none of its keys.
        for (const std::string& key : keys)
            EXPECT_EQ(opened.store->getInt(key), value) << key;
        if (value > 0) {
            EXPECT_EQ(opened.store->getString("LevelName"), "mission " + std::to_string(value));
        }
        seen = value;
    }
    EXPECT_GT(saved, 0) << "no save completed: the delays are too short to test anything";
}

} // namespace
} // namespace kv
