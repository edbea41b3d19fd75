#pragma once

#include "platform/device/DateTime.h"

namespace kv {

// The device's wall clock: the system's, or a fixed one for tests and scripted runs.
class DeviceClock {
public:
    static DateTime localNow();
    static DateTime utcNow();
    // From now on the clock reads `utc` (and `utc` + offset as local time) until moved.
    static void setFixed(DateTime utc, int utcOffsetSeconds = 0);
    // Moves a fixed clock; no effect on the system clock.
    static void advance(double seconds);
    static void useSystemClock();
    static bool isFixed();
};

} // namespace kv
