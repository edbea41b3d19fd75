#pragma once

#include "platform/services/notifications/NotificationService.h"

#include <memory>

namespace kv {

// The installed notification service. Without one, calls are dropped and the first dropped
// call after each `use` logs one warning.
class LocalNotifications {
public:
    static void use(std::shared_ptr<NotificationService> service);
    // The installed service, or null (after the one warning naming `operation`).
    static NotificationService* service(const char* operation);
};

} // namespace kv
