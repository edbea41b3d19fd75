#pragma once

#include "platform/physics/Collider.h"

namespace kv {

class CapsuleCollider : public Collider {
    KV_COMPONENT(CapsuleCollider, Collider)

public:
    Watched<float, Collider> radius{this, 0.5f};
    // Total length including both caps, along `direction` (0 x, 1 y, 2 z).
    Watched<float, Collider> height{this, 2.0f};
    Watched<int, Collider> direction{this, 1};

    ShapeBuild makeShape(Vector3 scale) const override;
    std::array<float, 8> shapeKey() const override;

    // Shared with CharacterController.
    static ShapeBuild capsule(float radius, float height, int direction, Vector3 center,
                              Vector3 scale);
};

} // namespace kv
