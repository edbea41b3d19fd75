/*
 * Shows a desktop notification by calling Notify on the session bus through sd-bus. Each send
 * opens its own connection, builds the message in the call's fixed argument order, waits for the
 * reply and releases everything through small owner structs.
 */
#include "platform/services/notifications/DbusNotifier.h"

#include <systemd/sd-bus.h>

#include <cstring>

namespace kv {

namespace {
// Closes the connection on every return path; send declares it before the messages, so it is
// destroyed after them.
struct Bus {
    sd_bus* bus = nullptr;
    ~Bus() { sd_bus_flush_close_unref(bus); }
};
struct Message {
    sd_bus_message* m = nullptr;
    ~Message() { sd_bus_message_unref(m); }
};
struct Error {
    sd_bus_error e = SD_BUS_ERROR_NULL;
    ~Error() { sd_bus_error_free(&e); }
};
// sd-bus returns negative errno values, hence -r.
std::string describe(int r, const char* what) {
    return std::string(what) + ": " + std::strerror(-r);
}
} // namespace

bool DbusNotifier::sessionBusAvailable() {
    Bus b;
    return sd_bus_open_user(&b.bus) >= 0;
}

bool DbusNotifier::send(const LocalNotification& n, std::string& error) {
    Bus b;
    if (int r = sd_bus_open_user(&b.bus); r < 0) {
        error = describe(r, "no session bus");
        return false;
    }
    Message call;
    int r = sd_bus_message_new_method_call(b.bus, &call.m, "org.freedesktop.Notifications",
                                           "/org/freedesktop/Notifications",
                                           "org.freedesktop.Notifications", "Notify");
    // Each step runs only if those before it succeeded, so the first error is the one reported.
    // The 0u means that no earlier notification is replaced.
    if (r >= 0)
        r = sd_bus_message_append(call.m, "susss", "Korvessa", 0u, n.smallIconName.c_str(),
                                  n.title.c_str(), n.message.c_str());
    // An empty action list: the 0 is the count of strings that follow.
    if (r >= 0)
        r = sd_bus_message_append(call.m, "as", 0);
    if (r >= 0)
        r = sd_bus_message_open_container(call.m, 'a', "{sv}");
    if (r >= 0 && !n.soundName.empty())
        r = sd_bus_message_append(call.m, "{sv}", "sound-name", "s", n.soundName.c_str());
    if (r >= 0)
        r = sd_bus_message_close_container(call.m);
    if (r >= 0)
        r = sd_bus_message_append(call.m, "i", -1); // the server's own display time
    if (r < 0) {
        error = describe(r, "cannot build the Notify call");
        return false;
    }
    Error e;
    Message reply;
    // Blocks the caller for up to five seconds.
    r = sd_bus_call(b.bus, call.m, 5'000'000 /* us */, &e.e, &reply.m);
    if (r < 0) {
        error = std::string("Notify failed: ") + (e.e.message ? e.e.message : std::strerror(-r));
        return false;
    }
    return true;
}

} // namespace kv
