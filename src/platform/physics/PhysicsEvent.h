#pragma once

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace kv {

// One contact or trigger message waiting for delivery, seen from side `a`.
struct PhysicsEvent {
    enum class Kind { TriggerExit, TriggerEnter, CollisionEnter };
    struct Point {
        Vector3 point;
        Vector3 normal; // from b towards a
        float separation = 0.0f;
    };

    Kind kind = Kind::CollisionEnter;
    Ref<Collider> a, b;
    bool toA = true, toB = true;
    std::vector<Point> points;
    Vector3 relativeVelocity; // a relative to b
};

} // namespace kv
