#pragma once

#include "platform/math/Vector3.h"

namespace kv {

// A half-line from `origin` along `direction` (kept normalised).
struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

} // namespace kv
