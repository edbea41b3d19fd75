#pragma once

#include "platform/services/notifications/NotificationSchedule.h"
#include "platform/services/notifications/NotificationService.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kv {

// Notifications of the desktop build. The pending schedule lives in the data folder; the
// notifier (this executable's `--notifier` mode) delivers each entry over D-Bus when it is due,
// also after the game has quit, and exits when nothing is pending. Where the session has a
// user service manager, a systemd user timer per entry starts the notifier when it is due;
// otherwise the game starts it at once, detached, and it waits. Cancelling removes the entry
// from the schedule, which the notifier reads before every delivery, and stops its timer.
class DesktopNotifications : public NotificationService {
public:
    // `notifier` is the executable started as `notifier --notifier <data folder>`.
    DesktopNotifications(std::filesystem::path dataFolder, std::filesystem::path notifier);

    // The service for a run: D-Bus delivery for the window when a session bus answers,
    // otherwise the JSON-lines record (said once in the log).
    static std::shared_ptr<NotificationService> forRun(const std::filesystem::path& dataFolder,
                                                       bool headless);

    int nextId() override { return schedule_.nextId(); }
    void schedule(const LocalNotification& n) override;
    std::vector<LocalNotification> pending() override { return schedule_.list(); }
    void cancel(int id) override;
    void cancelAll() override;

    // Starts the notifier unless one already runs for this data folder.
    void ensureNotifier();

private:
    std::string timerUnit(int id) const;

    NotificationSchedule schedule_;
    std::filesystem::path notifier_;
    bool timers_;
};

} // namespace kv
