#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Answers "OnDead" so an aircraft's death message always has a receiver; it does nothing.
class FlightOnDead : public Behaviour {
    KV_COMPONENT(FlightOnDead, Behaviour)

public:
    void OnDead(GameObject* owner) { (void)owner; }
};

} // namespace kv
