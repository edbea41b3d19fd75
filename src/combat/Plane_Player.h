#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// A marker without behaviour that scene content looks for.
class Plane_Player : public Behaviour {
    KV_COMPONENT(Plane_Player, Behaviour)
};

} // namespace kv
