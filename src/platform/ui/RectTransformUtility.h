#pragma once

#include "platform/math/Vector2.h"

#include <optional>

namespace kv {

class RectTransform;

// Screen points against interface rectangles. Canvases are screen overlays, whose world
// units are screen pixels, so no camera takes part.
class RectTransformUtility {
public:
    // Whether the point falls inside the rectangle as placed on screen (rotation and scale
    // included).
    static bool rectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The point in the rectangle's own units (pivot at the origin); none when the rectangle
    // is scaled to nothing, so there is no such point.
    static std::optional<Vector2> screenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     Vector2 screenPoint);
    // Where the rectangle's centre is on screen.
    static Vector2 screenCentre(const RectTransform& rect);
};

} // namespace kv
