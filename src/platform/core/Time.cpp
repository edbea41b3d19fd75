/*
 * Forwards each call to the TimeState of the current world, or to a shared idle one when there is
 * none. Values kept as double are narrowed to float on the way out, except in timeAsDouble.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

#include <algorithm>

namespace kv {

namespace {
TimeState& clock() {
    static TimeState idle; // read when no world exists: everything at zero
    World* w = World::current();
    return w ? w->time() : idle;
}
} // namespace

float Time::deltaTime() {
    auto& t = clock();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return clock().smoothDeltaTime;
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float seconds) {
    // Zero and negative lengths become 0.0001 s, so a fixed step always moves forward.
    clock().fixedDeltaTime = std::max(1e-4f, seconds);
}
float Time::maximumDeltaTime() {
    return clock().maximumDeltaTime;
}
void Time::setMaximumDeltaTime(float seconds) {
    clock().maximumDeltaTime = std::max(1e-4f, seconds);
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::setTimeScale(float scale) {
    // Zero is allowed and stops game time; negative scales become zero, so time never runs
    // backwards.
    clock().timeScale = std::max(0.0f, scale);
}
float Time::time() {
    auto& t = clock();
    // During a fixed step this follows the fixed clock, matching deltaTime; timeSinceLevelLoad and
    // timeAsDouble stay on the frame clock.
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() {
    return static_cast<float>(clock().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(clock().realtimeSinceStartup);
}
float Time::timeSinceLevelLoad() {
    auto& t = clock();
    return static_cast<float>(t.time - t.sceneLoadTime);
}
float Time::fixedTime() {
    return static_cast<float>(clock().fixedTime);
}
std::int64_t Time::frameCount() {
    return clock().frameCount;
}
double Time::timeAsDouble() {
    return clock().time;
}

} // namespace kv
