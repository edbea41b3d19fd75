#pragma once

#include <cstdint>

namespace kv {

// The game clock of one world. Game time is scaled; "unscaled" and "real" are not.
struct TimeState {
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;         // (unit: game seconds per fixed step)
    float maximumDeltaTime = 1.0f / 3.0f; // longest game step one frame may take
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    double sceneLoadTime = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;

    // Moves the clock by one frame of `realSeconds`.
    void beginFrame(double realSeconds);
};

} // namespace kv
