/*
 * Steers an object straight at its target each frame and, within one unit of it, spawns the blast
 * and removes both sides. It does nothing while the target is missing or due for removal.
 */
#include "opponents/MoveTowardsTarget.h"

#include "game/Spawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(MoveTowardsTarget) {
    t.about("an interceptor: flies at its target and blows up there");
    KV_FIELD(Target, "the point it flies to");
    KV_FIELD(Effect, "template of the blast");
}

namespace {
constexpr float kSpeed = 60.0f; // (unit: units per second)
}

void MoveTowardsTarget::update() {
    GameObject* target = Target.get();
    if (!target || target->isDestroyPending())
        return;
    const Vector3 goal = target->transform().position();
    transform().lookAt(goal);
    transform().setPosition(
        Vector3::moveTowards(transform().position(), goal, kSpeed * Time::deltaTime()));
    dist = Vector3::distance(transform().position(), goal);
    if (dist < 1.0f) {
        Spawn::at(Effect, goal, Quaternion::identity(), 3.0f);
        // Target is a point attached to the rocket, so its parent is what has to go.
        if (Transform* rocket = target->transform().parent())
            Spawn::remove(rocket->gameObject());
        Spawn::remove(gameObject());
    }
}

} // namespace kv
