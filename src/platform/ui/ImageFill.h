#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/ui/FillMethod.h"

#include <vector>

namespace kv {

// The part of a rectangle a fill shows, as a polygon that a fan from its first point covers
// (for radial fills the first point is the centre of the sweep). Empty for an amount of 0.
class ImageFill {
public:
    static std::vector<Vector2> outline(const Rect& rect, FillMethod method, int origin,
                                        bool clockwise, float amount);
};

} // namespace kv
