#pragma once

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector2.h"

#include <string_view>
#include <vector>

namespace kv {

// Game-code view of the current world's input (see InputSystem). Without an input
// system every read is empty or false.
class Input {
public:
    static int touchCount();
    // Index in this frame's touch order; an index out of range gives an empty touch and
    // logs an error.
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    // By name ("escape", "v", "f11"); an unknown name reads false and logs one error per name.
    static bool getKey(std::string_view name);
    static bool getKeyDown(std::string_view name);
    static bool getKeyUp(std::string_view name);

    static Vector2 mousePosition();
};

} // namespace kv
