/*
 * Keeps the pending notifications in the schedule file and arranges for a separate notifier
 * process to deliver them. A new entry goes into the file first and then gets a user timer; where
 * no timer can be set, ensureNotifier starts the process straight away. Neither route passes the
 * notification itself, just the data folder, so the file alone decides what is shown. forRun picks
 * this service or the recording one.
 */
#include "platform/services/notifications/DesktopNotifications.h"

#include "platform/core/Log.h"
#include "platform/services/notifications/DbusNotifier.h"
#include "platform/services/notifications/NotifierProcess.h"
#include "platform/services/notifications/RecordedNotifications.h"
#include "platform/services/notifications/UserTimers.h"

#include "platform/device/DeviceClock.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <thread>

extern char** environ;

namespace kv {

DesktopNotifications::DesktopNotifications(std::filesystem::path dataFolder,
                                           std::filesystem::path notifier)
    : schedule_(std::move(dataFolder)), notifier_(std::move(notifier)),
      timers_(UserTimers::available()) {
    // Entries left from an earlier run whose notifier has gone (the machine restarted).
    if (!schedule_.list().empty())
        ensureNotifier();
}

std::shared_ptr<NotificationService>
DesktopNotifications::forRun(const std::filesystem::path& dataFolder, bool headless) {
    auto record = [&](const char* why) {
        auto file = dataFolder / "notifications.jsonl";
        Log::info(std::string("Notifications are recorded to ") + file.string() + " (" + why +
                  ").");
        return std::make_shared<RecordedNotifications>(dataFolder, file);
    };
    if (headless)
        return record("headless run");
    if (!DbusNotifier::sessionBusAvailable())
        return record("no session bus");
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return std::make_shared<DesktopNotifications>(dataFolder, self);
}

std::string DesktopNotifications::timerUnit(int id) const {
    // Unique per data folder, so two installs never stop each other's timers.
    std::size_t folder = std::hash<std::string>{}(schedule_.folder().string());
    // The remainder keeps the folder part to ten digits at most; a remainder of 42 and id 7 give a
    // name ending in -42-7. cancel rebuilds the same name from the id alone.
    return "korvessa-notify-" + std::to_string(folder % 1000000007u) + "-" + std::to_string(id);
}

void DesktopNotifications::schedule(const LocalNotification& n) {
    schedule_.add(n);
    // Rounded up, so the timer does not run out before the entry is due: 1,500,000 µs left give
    // 2,499,999 / 1,000,000 = 2 seconds. An entry already past gives zero or less, which
    // UserTimers::start raises to 1.
    long long seconds = (n.fireAt - DeviceClock::utcNow().micros + 999'999) / 1'000'000;
    std::string data = schedule_.folder().parent_path().string();
    if (timers_ &&
        UserTimers::start(timerUnit(n.id), seconds, {notifier_.string(), "--notifier", data}))
        return;
    ensureNotifier();
}

void DesktopNotifications::cancel(int id) {
    // Removed before the timer is stopped, so a notifier that starts in between finds no such
    // entry.
    schedule_.remove(id);
    if (timers_)
        UserTimers::stop(timerUnit(id));
}

void DesktopNotifications::cancelAll() {
    // Copied before the clear, because the timer names are built from the ids.
    std::vector<LocalNotification> pending = schedule_.list();
    schedule_.clear();
    if (timers_)
        for (const auto& n : pending)
            UserTimers::stop(timerUnit(n.id));
}

void DesktopNotifications::ensureNotifier() {
    if (NotifierProcess::isRunning(schedule_.folder()))
        return;
    std::string exe = notifier_.string();
    std::string data = schedule_.folder().parent_path().string();
    char* argv[] = {exe.data(), const_cast<char*>("--notifier"), data.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (int fd = 0; fd <= 2; ++fd)
        posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID); // not stopped with the game's terminal
    pid_t pid = 0;
    int r = posix_spawn(&pid, exe.c_str(), &files, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    // posix_spawn returns the error number instead of setting errno, and after a failure pid names
    // no child to wait for.
    if (r != 0) {
        Log::error("The notifier " + exe + " cannot be started: " + std::strerror(r));
        return;
    }
    // Reaped while the game runs; after that the system adopts it.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

} // namespace kv
