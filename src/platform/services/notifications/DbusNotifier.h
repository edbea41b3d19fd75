#pragma once

#include "platform/services/notifications/LocalNotification.h"

#include <string>

namespace kv {

// Shows one notification now through the freedesktop notification service
// (org.freedesktop.Notifications) on the session bus ($DBUS_SESSION_BUS_ADDRESS, else the
// user's bus).
class DbusNotifier {
public:
    // False with `error` set when there is no bus or no notification service on it.
    static bool send(const LocalNotification& n, std::string& error);
    // True when a session bus answers.
    static bool sessionBusAvailable();
};

} // namespace kv
