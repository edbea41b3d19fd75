/*
 * Drives the systemd command-line tools to start and stop timers by unit name. Each call waits for
 * its tool to finish and keeps no state here, so a later run can stop a timer by its name alone.
 */
#include "platform/services/notifications/UserTimers.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace kv {

namespace {
// Runs a tool with its output dropped and waits for it; true on exit status 0.
bool runQuietly(std::vector<std::string> args) {
    // The pointers refer into args, which must stay unchanged until the spawn; the null ends the
    // list.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = 0;
    int r = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (r != 0)
        return false;
    int status = 0;
    if (::waitpid(pid, &status, 0) < 0)
        return false;
    // A tool ended by a signal counts as failed too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
} // namespace

bool UserTimers::available() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // Tests for the manager's socket under the runtime directory; an unset or empty variable means
    // no.
    return runtime && *runtime &&
           std::filesystem::exists(std::filesystem::path(runtime) / "systemd/private", ec);
}

bool UserTimers::start(const std::string& unit, long long seconds,
                       const std::vector<std::string>& command) {
    // --collect unloads the unit even after a failure, so its name is free again. Without
    // AccuracySec the timer could run up to a minute late. The -- ends the tool's own options, so
    // a command argument such as --notifier reaches the command.
    std::vector<std::string> args{"systemd-run",
                                  "--user",
                                  "--quiet",
                                  "--collect",
                                  "--unit=" + unit,
                                  "--on-active=" + std::to_string(seconds < 1 ? 1 : seconds) + "s",
                                  "--timer-property=AccuracySec=1s",
                                  "--"};
    args.insert(args.end(), command.begin(), command.end());
    return runQuietly(std::move(args));
}

void UserTimers::stop(const std::string& unit) {
    // The .timer suffix leaves a service of the same name that is already running untouched.
    runQuietly({"systemctl", "--user", "stop", unit + ".timer"});
}

} // namespace kv
