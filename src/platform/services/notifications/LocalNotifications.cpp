/*
 * Holds the one notification service of the process and hands it out as a borrowed pointer, which
 * callers must check for null.
 */
#include "platform/services/notifications/LocalNotifications.h"

#include "platform/core/Log.h"

namespace kv {

namespace {
std::shared_ptr<NotificationService>& installed() {
    static std::shared_ptr<NotificationService> s;
    return s;
}
bool warned = false;
} // namespace

void LocalNotifications::use(std::shared_ptr<NotificationService> service) {
    installed() = std::move(service);
    // Installing null removes the service and lets the next dropped call warn again.
    warned = false;
}

NotificationService* LocalNotifications::service(const char* operation) {
    if (!installed() && !warned) {
        warned = true;
        Log::warning(std::string("No notification service is installed; ") + operation +
                     " and later notification calls are dropped.");
    }
    return installed().get();
}

} // namespace kv
