#pragma once

#include "platform/physics/Collider.h"

#include <vector>

namespace kv {

// Ground: a height field whose corner is at the object's position, or, with no heights, an
// endless plane through the object's position facing its up direction.
class TerrainCollider : public Collider {
    KV_COMPONENT(TerrainCollider, Collider)

public:
    // resolution x resolution samples, rows along z, each 0..1 of size.y.
    Watched<std::vector<float>, Collider> heights{this, {}};
    Watched<int, Collider> resolution{this, 0};
    // Extent along x, highest height, extent along z. (unit: world units)
    Watched<Vector3, Collider> size{this, {100.0f, 1.0f, 100.0f}};

    ShapeBuild makeShape(Vector3 scale) const override;
    std::array<float, 8> shapeKey() const override;

private:
    bool hasField() const;
};

} // namespace kv
