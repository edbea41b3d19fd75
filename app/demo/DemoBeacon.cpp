/*
 * A routine raises the shared pulse once a second, while the beacon's own subscription, held
 * between enable and disable, counts each one heard.
 */
#include "DemoBeacon.h"

#include "DemoSignals.h"

namespace kv::demo {

KV_REGISTER(DemoBeacon) {}

void DemoBeacon::onEnable() {
    listening_ = EventConnection<>(pulse(), [this] { ++heard; });
}

void DemoBeacon::onDisable() {
    listening_.disconnect();
}

void DemoBeacon::start() {
    startRoutine(beat());
}

Routine DemoBeacon::beat() {
    for (;;) {
        co_await WaitForSeconds{1.0f};
        ++sent;
        pulse().raise();
    }
}

} // namespace kv::demo
