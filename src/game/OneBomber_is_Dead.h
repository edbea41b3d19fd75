#pragma once

#include "platform/core/Event.h"

namespace kv {

// Raised when a bomber dies with his danger zone empty and more bombers remain
// (`CheckEffectedCrowd`, src/opponents/); the multi-bomber level script listens while enabled.
using OneBomber_is_Dead = Event<>;
inline OneBomber_is_Dead OneBomber_is_Dead_Event;

} // namespace kv
