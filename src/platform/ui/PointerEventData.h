#pragma once

#include "platform/math/Vector2.h"

namespace kv {

class GameObject;

// What a pointer handler is told. The pointers are valid for the call only.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                   // screen pixels, origin bottom-left
    Vector2 delta;                      // since the previous frame
    Vector2 pressPosition;              // where the finger went down
    GameObject* pointerEnter = nullptr; // top-most object under the finger now
    GameObject* pointerPress = nullptr; // object that took the press
    GameObject* pointerDrag = nullptr;  // object that takes the drag
    bool dragging = false;
};

} // namespace kv
