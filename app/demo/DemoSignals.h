#pragma once

#include "platform/core/Event.h"

namespace kv::demo {

// Raised by the beacon every second of game time.
inline Event<>& pulse() {
    static Event<> e;
    return e;
}

} // namespace kv::demo
