/*
 * Builds the polygon for a partly filled rectangle. Straight fills return a smaller rectangle
 * grown from one side. Radial fills choose a centre, a start angle and a sweep, and radial() then
 * joins the centre, the boundary point at the start, the corners passed and the boundary point at
 * the end. Angles are in degrees, counter-clockwise from the right.
 */
#include "platform/ui/ImageFill.h"

#include "platform/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {
// Where the ray from `c` (inside or on the rectangle) at `degrees` leaves the rectangle.
Vector2 boundaryPoint(const Rect& r, Vector2 c, float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    // The nearest side in the ray's direction wins: from (0, 0) in a 100 by 50 rectangle at 45
    // degrees, the sides are about 141 and 71 away, so the ray leaves at (50, 50).
    float t = Mathf::Infinity;
    // Near-zero components are skipped. At 90 degrees rounding can leave a tiny negative cosine,
    // and a ray starting on the left side would then stop at distance 0.
    if (d.x > 1e-6f)
        t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f)
        t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f)
        t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f)
        t = std::min(t, (r.yMin() - c.y) / d.y);
    return c + d * t;
}

std::vector<Vector2> radial(const Rect& r, Vector2 centre, float startDegrees, float sweep,
                            bool clockwise) {
    float dir = clockwise ? -1.0f : 1.0f;
    std::vector<Vector2> out{centre, boundaryPoint(r, centre, startDegrees)};
    // Corners the sweep passes, in sweep order.
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 k : {r.min(), Vector2{r.xMin(), r.yMax()}, r.max(), Vector2{r.xMax(), r.yMin()}}) {
        Vector2 v = k - centre;
        // A corner that is itself the centre has no direction to measure.
        if (v.sqrMagnitude() < 1e-12f)
            continue;
        float a = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
        // Degrees travelled from the start to this corner. On a square, a clockwise half turn from
        // 90 meets the top-right corner after 45 and the bottom-right after 135; the others, at
        // 225 and 315, lie beyond the sweep.
        float along = Mathf::repeat((a - startDegrees) * dir, 360.0f);
        // The margins leave out corners that coincide with the two end points, which are added
        // separately.
        if (along > 1e-4f && along < sweep - 1e-4f)
            corners.emplace_back(along, k);
    }
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [along, k] : corners)
        out.push_back(k);
    out.push_back(boundaryPoint(r, centre, startDegrees + dir * sweep));
    return out;
}
} // namespace

std::vector<Vector2> ImageFill::outline(const Rect& r, FillMethod method, int origin,
                                        bool clockwise, float amount) {
    amount = Mathf::clamp01(amount);
    if (amount <= 0.0f)
        return {};
    // C++ keeps the sign in a remainder, so 4 is added before the second one: -1 becomes 3, and 5
    // becomes 1. The result can index the tables below.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
    case FillMethod::Horizontal: {
        float w = r.width * amount;
        float x = origin % 2 == 1 ? r.xMax() - w : r.xMin();
        return {{x, r.yMin()}, {x, r.yMax()}, {x + w, r.yMax()}, {x + w, r.yMin()}};
    }
    case FillMethod::Vertical: {
        float h = r.height * amount;
        float y = origin % 2 == 1 ? r.yMax() - h : r.yMin();
        return {{r.xMin(), y}, {r.xMin(), y + h}, {r.xMax(), y + h}, {r.xMax(), y}};
    }
    case FillMethod::Radial90: {
        // Corner and the low end of its quarter of directions.
        const Vector2 corners[] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
        const float low[] = {0.0f, 270.0f, 180.0f, 90.0f};
        // A clockwise sweep starts at the high end and runs down: from the bottom-left corner it
        // goes from 90 towards 0.
        float start = clockwise ? low[origin] + 90.0f : low[origin];
        return radial(r, corners[origin], start, 90.0f * amount, clockwise);
    }
    case FillMethod::Radial180: {
        Vector2 c = r.center();
        const Vector2 edges[] = {
            {c.x, r.yMin()}, {r.xMin(), c.y}, {c.x, r.yMax()}, {r.xMax(), c.y}};
        // Low end of the half circle facing into the rectangle; the left edge covers 270 to 450,
        // which is -90 to 90.
        const float low[] = {0.0f, 270.0f, 180.0f, 90.0f};
        float start = clockwise ? low[origin] + 180.0f : low[origin];
        return radial(r, edges[origin], start, 180.0f * amount, clockwise);
    }
    case FillMethod::Radial360: {
        const float start[] = {270.0f, 0.0f, 90.0f, 180.0f};
        return radial(r, r.center(), start[origin], 360.0f * amount, clockwise);
    }
    }
    return {};
}

} // namespace kv
