#pragma once

#include <cstdint>

namespace kv {

// Game-code view of the current world's clock. Inside a fixed step deltaTime is the
// fixed step length.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedTime();
    static std::int64_t frameCount();
    // Double-precision game time, for the schedulers.
    static double timeAsDouble();
};

} // namespace kv
