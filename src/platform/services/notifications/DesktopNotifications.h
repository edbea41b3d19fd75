#pragma once

#include "platform/services/notifications/NotificationSchedule.h"
#include "platform/services/notifications/NotificationService.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kv {

// Notifications of the desktop build. The pending schedule lives in the data folder; a
// detached notifier (this executable's `--notifier` mode) delivers each entry over D-Bus when
// it is due, also after the game has quit, and exits when nothing is pending. Cancelling
// removes the entry from the schedule, which the notifier reads before every delivery.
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
    void cancel(int id) override { schedule_.remove(id); }
    void cancelAll() override { schedule_.clear(); }

    // Starts the notifier unless one already runs for this data folder.
    void ensureNotifier();

private:
    NotificationSchedule schedule_;
    std::filesystem::path notifier_;
};

} // namespace kv
