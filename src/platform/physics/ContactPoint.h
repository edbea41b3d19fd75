#pragma once

#include "platform/math/Vector3.h"

namespace kv {

class Collider;

// One point of a contact, as seen by the receiving collider (`thisCollider`).
struct ContactPoint {
    Vector3 point;
    // Unit normal pointing from the other collider towards this one.
    Vector3 normal;
    // Negative when the shapes overlap. (unit: world units)
    float separation = 0.0f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

} // namespace kv
