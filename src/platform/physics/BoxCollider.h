#pragma once

#include "platform/physics/Collider.h"

namespace kv {

class BoxCollider : public Collider {
    KV_COMPONENT(BoxCollider, Collider)

public:
    // Edge lengths in the object's local space.
    Watched<Vector3, Collider> size{this, Vector3::one()};

    ShapeBuild makeShape(Vector3 scale) const override;
    std::array<float, 8> shapeKey() const override;
};

} // namespace kv
