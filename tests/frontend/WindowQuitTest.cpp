/*
 * Starts the real game as a child process against a local server and checks how it stops. The
 * server's handler keeps an answer going and reports through a promise whether the client stayed
 * to the end. Meanwhile the test waits for the connection, sends the signal, polls for the exit
 * and then inspects the data folder and the promise.
 */
#include "GlTest.h"
#include "platform/services/RawServer.h"
#include "platform/store/TempFolder.h"

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <future>

// POSIX leaves it to the program to declare this.
extern char** environ;

namespace kv::test {
namespace {

using namespace std::chrono_literals;
using WindowQuitTest = GlTest;

// A SIGTERM (or the window's close, which SDL turns it into) ends the game at once while a
// settings server trickles its answer a byte at a time, and the store is closed on the way.
TEST_F(WindowQuitTest, SigtermEndsTheGameAtOnceWithTheStoreClosedWhileAServerTrickles) {
    // Declared before the server, whose handler refers to it, so that it outlives the server.
    std::promise<bool> stayed;
    RawServer server([&](int fd) {
        readHead(fd);
        bool toTheEnd = true;
        for (int i = 0; i < 1200 && toTheEnd && !server.stopping(); ++i) // up to a minute
            toTheEnd = trickle(fd, "H", 50ms);
        stayed.set_value(toTheEnd);
    });
    const TempFolder temp;
    const auto data = temp.path() / "data";
    std::filesystem::create_directories(data);
    // The 120 s timeout is longer than the minute of trickling, so the request does not end by
    // itself first.
    std::ofstream(data / "services.json") << R"({"configServer": ")" << server.address()
                                          << R"(/settings.json", "configTimeoutSeconds": 120})";

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    // Points into the strings of env, which must not grow or change from here until the spawn.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string binary = KORVESSA_BINARY, dataDir = data.string(), option = "--data-dir";
    char* argv[] = {binary.data(), option.data(), dataDir.data(), nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, binary.c_str(), &quiet, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&quiet);

    // Waits up to 20 s for the connection, so that the signal arrives while the request is under
    // way.
    for (int i = 0; i < 2000 && server.accepted() == 0; ++i)
        std::this_thread::sleep_for(10ms);
    ASSERT_GT(server.accepted(), 0) << "the start-up scene fetches the remote settings";
    ::kill(pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 2000 && !ended; ++i) { // a bound for a hang, not a timing
        // With WNOHANG, waitpid returns 0 while the child runs and its pid once it has ended.
        ended = ::waitpid(pid, &status, WNOHANG) == pid;
        if (!ended)
            std::this_thread::sleep_for(10ms);
    }
    // Kills and reaps a hung child before the assertion below can leave the test.
    if (!ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(ended) << "the game still ran 20 s after SIGTERM";
    // A normal exit with 0, not death by the signal.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(std::filesystem::exists(data / "progress.db"));
    // SQLite removes its write-ahead log when the last connection closes cleanly.
    EXPECT_FALSE(std::filesystem::exists(data / "progress.db-wal")) << "the store was closed";
    auto left = stayed.get_future();
    ASSERT_EQ(left.wait_for(10s), std::future_status::ready);
    EXPECT_FALSE(left.get()) << "the game left the server";
}

} // namespace
} // namespace kv::test
