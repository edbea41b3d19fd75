/*
 * Builds a Bullet box from the collider's size, center and world scale, and sums up those fields
 * for change detection.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ShapeBuild.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

namespace kv {

KV_REGISTER(BoxCollider) {
    KV_FIELD(size);
}

ShapeBuild BoxCollider::makeShape(Vector3 scale) const {
    Vector3 half = Vector3::scale(size, scale) * 0.5f;
    // A mirrored object has a negative scale, but half extents must be positive; the offset below
    // keeps the sign.
    half = {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // Bullet rounds box corners by the margin; keep it well inside thin boxes.
    float smallest = std::min({half.x, half.y, half.z});
    // A half extent of 0.1 gives 0.02, while 1 would give 0.2 and is capped at 0.04.
    box->setMargin(std::clamp(smallest * 0.2f, 0.0005f, 0.04f));
    ShapeBuild b;
    b.shape = std::move(box);
    b.offset = Vector3::scale(center, scale);
    return b;
}

std::array<float, 8> BoxCollider::shapeKey() const {
    return {center->x, center->y, center->z, size->x, size->y, size->z, 0, 0};
}

} // namespace kv
