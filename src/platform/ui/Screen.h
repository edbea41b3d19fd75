#pragma once

#include "platform/math/Vector2.h"

namespace kv {

// Size of the game's screen in pixels. Process-wide: the window sets it when it opens or
// resizes; tests and headless runs set it by hand (default 1280 x 720, a landscape phone).
class Screen {
public:
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // Sizes below 1 are raised to 1, so layout never divides by zero.
    static void setSize(int width, int height);
};

} // namespace kv
