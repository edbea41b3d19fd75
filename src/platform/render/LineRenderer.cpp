/*
 * Registers the line's style fields and gives bounds-checked access to its points. The points
 * themselves are not among the registered fields.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace kv {

KV_REGISTER(LineRenderer) {
    KV_FIELD(startWidth);
    KV_FIELD(endWidth);
    KV_FIELD(startColor);
    KV_FIELD(endColor);
    KV_FIELD(useWorldSpace);
}

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the line; shrinking drops points from the end and keeps the rest.
    points_.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::setPosition(int index, Vector3 point) {
    if (index < 0 || index >= positionCount()) {
        Log::warning("[LineRenderer] Point " + std::to_string(index) + " is outside the " +
                     std::to_string(positionCount()) + " points of " + gameObject().name());
        return;
    }
    points_[static_cast<std::size_t>(index)] = point;
}

Vector3 LineRenderer::getPosition(int index) const {
    // Unlike setPosition(), a bad index gives no warning here, just the default point.
    if (index < 0 || index >= positionCount())
        return {};
    return points_[static_cast<std::size_t>(index)];
}

} // namespace kv
