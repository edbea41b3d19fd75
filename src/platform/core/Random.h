#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <array>
#include <cstdint>

namespace kv {

// The engine-wide generator (xoshiro128**). Seeded once per run; headless runs and
// tests seed it explicitly so a failure can be replayed.
class Random {
public:
    static void initState(std::uint32_t seed);
    // Integer range excludes the maximum; a maximum at or below the minimum gives the minimum.
    static int range(int minInclusive, int maxExclusive);
    // Float range includes both ends.
    static float range(float minInclusive, float maxInclusive);
    // 0..1 inclusive.
    static float value();
    static Quaternion rotation();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static std::uint32_t nextUInt();
    // The generator's four state words (a run's end-of-run check folds them in).
    static std::array<std::uint32_t, 4> currentState();
};

} // namespace kv
