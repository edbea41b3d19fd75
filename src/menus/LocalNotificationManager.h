#pragma once

#include <string>

namespace kv {

// A thin layer over the platform's local notifications, callable without an instance.
class LocalNotificationManager {
public:
    // Every call schedules a new notification, even when one with the same message is pending.
    // Empty icon and sound names, and an empty picture, leave the platform's defaults.
    static void ScheduleLocalNotification(const std::string& title, const std::string& message,
                                          int timeInSeconds, const std::string& smallIconName,
                                          const std::string& largeIconName,
                                          const std::string& soundName,
                                          const std::string& bigPicture, bool vibrate);
    // Cancels every pending notification whose message is exactly `message`.
    static void CancelLocalNotification(const std::string& message);
    static void CancelAllLocalNotifications();
};

} // namespace kv
