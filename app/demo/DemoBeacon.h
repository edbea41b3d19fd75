#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"

namespace kv::demo {

// Raises the pulse notification once a second from a routine and counts what it hears.
class DemoBeacon : public Behaviour {
    KV_COMPONENT(DemoBeacon, Behaviour)

public:
    void onEnable() override;
    void onDisable() override;
    void start() override;

    int sent = 0;
    int heard = 0;

private:
    Routine beat();
    EventConnection<> listening_;
};

} // namespace kv::demo
