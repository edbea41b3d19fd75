/*
 * Converts between screen pixels and a rectangle's local units. Both directions go through the
 * rectangle's local-to-world matrix, so placement, rotation and scale are included. The
 * containment test is built on the inverse conversion.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace kv {

std::optional<Vector2>
RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect,
                                                         Vector2 screenPoint) {
    // Comes before the matrix is read, as screenCentre does before it reads the rectangle.
    rect.syncChain();
    Matrix4x4 toWorld = rect.transform().localToWorldMatrix();
    // A flat rectangle seen along z: solve for the local x, y that land on the point.
    float a = toWorld(0, 0), b = toWorld(0, 1), c = toWorld(1, 0), d = toWorld(1, 1);
    float det = a * d - b * c;
    // A determinant near zero means the rectangle is squashed to a line or point, and dividing
    // would give meaningless coordinates.
    if (std::abs(det) < 1e-12f)
        return std::nullopt;
    // With scale 2 and origin (100, 50), the point (120, 50) gives px 20, det 4 and local x 2 * 20
    // / 4 = 10.
    float px = screenPoint.x - toWorld(0, 3), py = screenPoint.y - toWorld(1, 3);
    return Vector2{(d * px - b * py) / det, (a * py - c * px) / det};
}

bool RectTransformUtility::rectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint) {
    auto local = screenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect.rect().contains(*local);
}

Vector2 RectTransformUtility::screenCentre(const RectTransform& rect) {
    rect.syncChain();
    Vector2 c = rect.rect().center();
    return rect.transform().transformPoint({c.x, c.y, 0.0f}).xy();
}

} // namespace kv
