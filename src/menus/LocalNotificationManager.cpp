/*
 * Schedules and cancels local reminders through the platform's notification service, keeping no
 * state of its own. Scheduling takes a fresh id and a due time from the service and the clock,
 * then hands the filled notification over. The id is not returned to the caller, so a single
 * reminder is cancelled by comparing message texts among the pending ones. Without a service, each
 * call returns with nothing done.
 */
#include "menus/LocalNotificationManager.h"

#include "platform/device/DeviceClock.h"
#include "platform/services/notifications/LocalNotifications.h"

namespace kv {

void LocalNotificationManager::ScheduleLocalNotification(
    const std::string& title, const std::string& message, int timeInSeconds,
    const std::string& smallIconName, const std::string& largeIconName,
    const std::string& soundName, const std::string& bigPicture, bool vibrate) {
    NotificationService* service = LocalNotifications::service("scheduling");
    if (!service)
        return;
    LocalNotification n;
    n.id = service->nextId();
    n.title = title;
    n.message = message;
    // The delay counts from the current UTC time: 3600 gives a due time one hour ahead.
    n.fireAt = DeviceClock::utcNow().plusSeconds(timeInSeconds).micros;
    n.vibrate = vibrate;
    if (!smallIconName.empty())
        n.smallIconName = smallIconName;
    if (!largeIconName.empty())
        n.largeIconName = largeIconName;
    if (!soundName.empty())
        n.soundName = soundName;
    if (!bigPicture.empty())
        n.bigPicture = bigPicture;
    service->schedule(n);
}

void LocalNotificationManager::CancelLocalNotification(const std::string& message) {
    NotificationService* service = LocalNotifications::service("cancelling");
    if (!service)
        return;
    // The loop goes on after a match, because several pending notifications can carry the same
    // message.
    for (const LocalNotification& n : service->pending())
        if (n.message == message)
            service->cancel(n.id);
}

void LocalNotificationManager::CancelAllLocalNotifications() {
    if (NotificationService* service = LocalNotifications::service("cancelling"))
        service->cancelAll();
}

} // namespace kv
