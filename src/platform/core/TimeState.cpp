/*
 * Advances the clock by one frame, keeping scaled game time apart from real time.
 */
#include "platform/core/TimeState.h"

#include <algorithm>

namespace kv {

void TimeState::beginFrame(double realSeconds) {
    realSeconds = std::max(0.0, realSeconds);
    unscaledDeltaTime = static_cast<float>(realSeconds);
    // The cap applies before the scale: a 0.5 s frame at scale 0.5 adds about 0.167 s of game
    // time, but 0.5 s of real time.
    double scaled =
        std::min(realSeconds, static_cast<double>(maximumDeltaTime)) * std::max(0.0f, timeScale);
    deltaTime = static_cast<float>(scaled);
    time += scaled;
    unscaledTime += realSeconds;
    realtimeSinceStartup += realSeconds;
    // Exponential smoothing over roughly the last ten frames.
    smoothDeltaTime =
        frameCount == 0 ? deltaTime : smoothDeltaTime + (deltaTime - smoothDeltaTime) * 0.1f;
    ++frameCount;
}

} // namespace kv
