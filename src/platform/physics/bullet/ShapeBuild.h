#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>
#include <vector>

namespace kv {

// A collider's Bullet shape for one world scale, and where it sits in its object's space.
struct ShapeBuild {
    std::unique_ptr<btCollisionShape> shape;
    Vector3 offset;          // scaled, in the object's rotated frame
    Quaternion rotation;     // shape axes relative to the object
    std::vector<float> data; // storage the shape reads from (height samples)
};

} // namespace kv
