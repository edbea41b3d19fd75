#pragma once

#include "platform/services/notifications/NotificationSchedule.h"
#include "platform/services/notifications/NotificationService.h"

#include <filesystem>

namespace kv {

// Notifications where none can be shown (headless runs, no session bus): the schedule is kept
// as on the desktop, and every scheduling and cancelling is appended to a JSON-lines file.
class RecordedNotifications : public NotificationService {
public:
    RecordedNotifications(std::filesystem::path dataFolder, std::filesystem::path recordFile);

    int nextId() override { return schedule_.nextId(); }
    void schedule(const LocalNotification& n) override;
    std::vector<LocalNotification> pending() override { return schedule_.list(); }
    void cancel(int id) override;
    void cancelAll() override;

private:
    void record(const std::string& line);

    NotificationSchedule schedule_;
    std::filesystem::path file_;
    bool failed_ = false;
};

} // namespace kv
