/*
 * Throws its object in an arc at a target. awake faces the target and starts a routine that pauses
 * for a quarter of a second, works out the launch speed from distance and angle, and then moves
 * the object frame by frame until the flight time is over. With no target after the pause it stays
 * where it is.
 */
#include "combat/bullet.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

#include <cmath>
#include <numbers>

namespace kv {

KV_REGISTER(bullet) {
    KV_FIELD(target);
    KV_FIELD(bulletprefab);
    KV_FIELD(enemyprefab);
    KV_FIELD(firingAngle);
    KV_FIELD(gravity);
}

void bullet::awake() {
    mytransform = &gameObject();
    if (GameObject* aim = target.get())
        transform().lookAt(aim->transform());
    startRoutine(flight());
}

Routine bullet::flight() {
    co_await WaitForSeconds{0.25f};
    GameObject* aim = target.get();
    if (!aim)
        co_return;
    const float d = Vector3::distance(transform().position(), aim->transform().position());
    const float theta = firingAngle * std::numbers::pi_v<float> / 180.0f;
    const float sin2 = std::sin(2.0f * theta);
    // An angle with no arc (0 or 90 degrees) cannot reach the target.
    if (sin2 <= 0.0f)
        co_return;
    // Solves the range formula d = s * s * sin(2 * theta) / g for the speed. A target 20 units
    // away at 20 degrees needs about 17.5 units per second and is reached in roughly 1.2 s.
    const float s = std::sqrt(d * 9.8f / sin2);
    const float vx = s * std::cos(theta);
    const float vy = s * std::sin(theta);
    const float duration = d / vx;
    // The steps below move along z as forward, so the object has to face the target first. The
    // target's position is not read again, so one that moves away is not followed.
    transform().lookAt(aim->transform());
    for (float e = 0.0f; e < duration;) {
        const float dt = Time::deltaTime();
        transform().translate(Vector3{0.0f, (vy - e * gravity) * dt, vx * dt});
        e += dt;
        co_await NextFrame{};
    }
}

} // namespace kv
