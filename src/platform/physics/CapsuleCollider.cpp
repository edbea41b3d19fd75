/*
 * Turns radius, height, direction and scale into a Bullet capsule with an offset; the static
 * capsule() does the work, so other colliders can use it with their own values.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/physics/bullet/ShapeBuild.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace kv {

KV_REGISTER(CapsuleCollider) {
    KV_FIELD(radius);
    KV_FIELD(height);
    KV_FIELD(direction);
}

ShapeBuild CapsuleCollider::capsule(float radius, float height, int direction, Vector3 center,
                                    Vector3 scale) {
    int axis = std::clamp(direction, 0, 2);
    float along = std::abs(scale[axis]);
    // A capsule's cross-section must stay round, so the larger of the two sideways scales is used
    // for both.
    float across = std::max(std::abs(scale[(axis + 1) % 3]), std::abs(scale[(axis + 2) % 3]));
    float r = std::max(std::abs(radius) * across, 1e-4f);
    // A capsule shorter than its two caps is a sphere.
    float straight = std::max(std::abs(height) * along - 2.0f * r, 0.0f);
    ShapeBuild b;
    if (axis == 0)
        b.shape = std::make_unique<btCapsuleShapeX>(r, straight);
    else if (axis == 1)
        b.shape = std::make_unique<btCapsuleShape>(r, straight);
    else
        b.shape = std::make_unique<btCapsuleShapeZ>(r, straight);
    b.offset = Vector3::scale(center, scale);
    return b;
}

ShapeBuild CapsuleCollider::makeShape(Vector3 scale) const {
    return capsule(radius, height, direction, center, scale);
}

std::array<float, 8> CapsuleCollider::shapeKey() const {
    return {center->x, center->y, center->z, radius, height, static_cast<float>(direction), 0, 0};
}

} // namespace kv
