#pragma once

#include "platform/core/Behaviour.h"

namespace kv {

// Marks a timed mission's scene; it has no behaviour of its own.
class TimerMission : public Behaviour {
    KV_COMPONENT(TimerMission, Behaviour)
};

} // namespace kv
