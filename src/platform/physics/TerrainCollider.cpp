/*
 * Turns a grid of heights into a Bullet height field, or into a flat plane when their number does
 * not match the resolution. makeShape bakes the y scale into a copy of the samples and leaves x
 * and z to local scaling.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/Log.h"
#include "platform/physics/bullet/ShapeBuild.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

#include <algorithm>
#include <cmath>

namespace kv {

KV_REGISTER(TerrainCollider) {
    KV_FIELD(heights);
    KV_FIELD(resolution);
    KV_FIELD(size);
}

bool TerrainCollider::hasField() const {
    // Multiplying as size_t keeps a large resolution from overflowing int. At least 2 samples a
    // side also keeps the cell division below from dividing by zero.
    return resolution >= 2 && heights->size() == static_cast<std::size_t>(resolution) * resolution;
}

ShapeBuild TerrainCollider::makeShape(Vector3 scale) const {
    ShapeBuild b;
    if (!hasField()) {
        if (!heights->empty())
            Log::error("[TerrainCollider] " + name() + ": " + std::to_string(heights->size()) +
                       " heights do not fill a field of resolution " + std::to_string(resolution) +
                       "; using a flat plane");
        b.shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
        b.offset = Vector3::scale(center, scale);
        return b;
    }
    Vector3 extent = Vector3::scale(size, scale);
    // Bullet's height field points at the samples without copying them, so they must live as long
    // as the shape and travel with it in b.
    b.data.resize(heights->size());
    float lo = Mathf::Infinity, hi = -Mathf::Infinity;
    for (std::size_t i = 0; i < heights->size(); ++i) {
        b.data[i] = heights.get()[i] * extent.y;
        lo = std::min(lo, b.data[i]);
        hi = std::max(hi, b.data[i]);
    }
    auto field = std::make_unique<btHeightfieldTerrainShape>(resolution, resolution, b.data.data(),
                                                             lo, hi, 1, false);
    // There is one cell fewer than samples: resolution 5 over an extent of 100 makes 4 cells of
    // 25.
    float cell = 1.0f / static_cast<float>(resolution - 1);
    field->setLocalScaling(btVector3(extent.x * cell, 1, extent.z * cell));
    b.shape = std::move(field);
    // Bullet centres a height field on its bounds; ours starts at the object's position.
    b.offset =
        Vector3::scale(center, scale) + Vector3{extent.x * 0.5f, (lo + hi) * 0.5f, extent.z * 0.5f};
    return b;
}

std::array<float, 8> TerrainCollider::shapeKey() const {
    float sum = 0;
    for (float h : heights.get())
        sum += h;
    return {
        center->x, center->y, center->z, size->x, size->y, size->z, static_cast<float>(resolution),
        sum};
}

} // namespace kv
