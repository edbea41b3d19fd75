#include "platform/services/notifications/NotifierProcess.h"

#include "platform/services/notifications/DbusNotifier.h"
#include "platform/services/notifications/NotificationSchedule.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace kv {

namespace {
std::int64_t nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
int openLock(const std::filesystem::path& folder) {
    return ::open((folder / "notifier.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
}
} // namespace

bool NotifierProcess::isRunning(const std::filesystem::path& notificationsFolder) {
    int fd = openLock(notificationsFolder);
    if (fd < 0)
        return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

int NotifierProcess::run(const std::filesystem::path& dataFolder) {
    NotificationSchedule schedule(dataFolder);
    int lock = openLock(schedule.folder());
    if (lock < 0 || ::flock(lock, LOCK_EX | LOCK_NB) != 0)
        return 0;
    std::ofstream log(schedule.folder() / "notifier.log", std::ios::app);
    for (;;) {
        for (const LocalNotification& n : schedule.takeDue(nowMicros())) {
            std::string error;
            if (!DbusNotifier::send(n, error))
                log << "notification " << n.id << " (" << n.message << ") not shown: " << error
                    << std::endl;
        }
        // Let go of the notifier lock while the schedule is still locked, so a game that adds
        // an entry right after either sees this notifier gone (and starts one) or is seen here.
        auto next = schedule.nextDue([lock] { ::flock(lock, LOCK_UN); });
        if (!next) {
            ::close(lock);
            return 0;
        }
        // Short naps, so a cancellation or an earlier new entry is seen soon.
        auto wait = std::clamp<std::int64_t>(*next - nowMicros(), 0, 200'000);
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }
}

} // namespace kv
