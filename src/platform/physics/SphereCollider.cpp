/*
 * Builds a Bullet sphere from the collider's radius and centre under the object's scale.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/physics/bullet/ShapeBuild.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace kv {

KV_REGISTER(SphereCollider) {
    KV_FIELD(radius);
}

ShapeBuild SphereCollider::makeShape(Vector3 scale) const {
    // Signs are dropped: scale (1, -3, 2) gives s = 3, so radius 0.5 becomes 1.5; a zero result is
    // raised to 1e-4.
    float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    ShapeBuild b;
    b.shape = std::make_unique<btSphereShape>(std::max(std::abs(radius) * s, 1e-4f));
    b.offset = Vector3::scale(center, scale);
    return b;
}

std::array<float, 8> SphereCollider::shapeKey() const {
    return {center->x, center->y, center->z, radius, 0, 0, 0, 0};
}

} // namespace kv
