#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

#include <vector>

namespace kv {

// A strip through its points (world space, or the object's local space).
class LineRenderer : public Renderer {
    KV_COMPONENT(LineRenderer, Renderer)

public:
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // New points are at the origin.
    void setPositionCount(int count);
    // An index outside 0..count-1 is ignored with a warning naming the object.
    void setPosition(int index, Vector3 point);
    Vector3 getPosition(int index) const;
    void setPositions(std::vector<Vector3> points) { points_ = std::move(points); }
    const std::vector<Vector3>& positions() const { return points_; }

private:
    std::vector<Vector3> points_;
};

} // namespace kv
