#pragma once

#include "platform/physics/Collider.h"

namespace kv {

class SphereCollider : public Collider {
    KV_COMPONENT(SphereCollider, Collider)

public:
    // Scaled by the largest axis of the object's scale.
    Watched<float, Collider> radius{this, 0.5f};

    ShapeBuild makeShape(Vector3 scale) const override;
    std::array<float, 8> shapeKey() const override;
};

} // namespace kv
