/*
 * Walks a unit round a closed loop of way-points through its CharacterController. Each frame it
 * turns towards the current point and then moves along its own forward axis, so it curves into a
 * new heading.
 */
#include "opponents/AIScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/CharacterController.h"

namespace kv {

KV_REGISTER(AIScript) {
    t.require<CharacterController>();
    t.about("a walker that follows way-points on its character controller");
    KV_FIELD(waypoints, "points walked in order");
    KV_FIELD(walkSpeed, "walking speed (unit: world units/s)");
    KV_FIELD(gravity, "downward pull (unit: world units/s²)");
}

void AIScript::start() {
    waypointNo = 0;
    charController = getComponent<CharacterController>();
}

void AIScript::update() {
    if (waypoints.empty())
        return;
    // A list that has shrunk since the last frame would otherwise leave the index past its end.
    waypointNo %= static_cast<int>(waypoints.size());
    currentTarget = waypoints[static_cast<std::size_t>(waypointNo)];
    GameObject* point = currentTarget.get();
    if (!point)
        return;
    const float dt = Time::deltaTime();
    const Vector3 to = point->transform().position() - transform().position();
    if (to.sqrMagnitude() > 1e-6f)
        transform().setRotation(
            Quaternion::slerp(transform().rotation(), Quaternion::lookRotation(to), 2.0f * dt));
    // Within 20 units the next point takes over from the following frame; with 3 points, index 2
    // leads back to 0.
    if (to.magnitude() <= 20.0f)
        waypointNo = (waypointNo + 1) % static_cast<int>(waypoints.size());
    else
        walkSpeed = 10;
    moveDirection = transform().forward() * static_cast<float>(walkSpeed) * dt;
    // The fall does not build up, because moveDirection is made anew each frame: gravity 100 over
    // 0.02 s drops 2 units.
    moveDirection.y -= gravity * dt;
    if (CharacterController* mover = charController.get())
        mover->move(moveDirection);
}

} // namespace kv
