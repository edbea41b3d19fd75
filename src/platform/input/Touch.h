#pragma once

#include "platform/input/TouchPhase.h"
#include "platform/math/Vector2.h"

namespace kv {

// One finger this frame. Positions are screen pixels with the origin at the bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

} // namespace kv
