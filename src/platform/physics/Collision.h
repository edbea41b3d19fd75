#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/ContactPoint.h"

#include <vector>

namespace kv {

class Collider;
class GameObject;
class Rigidbody;

// What Component::onCollisionEnter gets: the other side of the contact. The pointers are valid
// for the duration of the call only; keep a Ref for longer.
struct Collision {
    GameObject* gameObject = nullptr;
    Collider* collider = nullptr;
    // The other collider's body; null for a static collider.
    Rigidbody* rigidbody = nullptr;
    std::vector<ContactPoint> contacts;
    // Velocity of the receiver relative to the other side, taken before the step that made
    // the contact (the solver has already changed the velocities when the event arrives).
    Vector3 relativeVelocity;
};

} // namespace kv
