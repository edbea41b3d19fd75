#pragma once

#include "platform/services/notifications/LocalNotification.h"

#include <vector>

namespace kv {

// The device's local-notification facility: a scheduled notification appears once, after its
// delay, whether or not the game still runs; a cancelled one never does.
class NotificationService {
public:
    virtual ~NotificationService() = default;
    // A fresh id, never handed out before in this data folder.
    virtual int nextId() = 0;
    // Schedules `n` (its id from nextId, its `fireAt` set).
    virtual void schedule(const LocalNotification& n) = 0;
    virtual std::vector<LocalNotification> pending() = 0;
    virtual void cancel(int id) = 0;
    virtual void cancelAll() = 0;
};

} // namespace kv
