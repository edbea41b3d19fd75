#pragma once

#include "platform/math/Color.h"

namespace kv {

// Scene-wide lighting. It belongs to the scene: a scene change brings back the default, so a
// light one mission switched on does not carry into the next.
class RenderSettings {
public:
    static constexpr Color kDefaultAmbient{0.21f, 0.23f, 0.26f, 1.0f};

    static Color ambientLight();
    static void setAmbientLight(Color color);
    // Back to the default, as a new scene starts.
    static void reset() { setAmbientLight(kDefaultAmbient); }
};

} // namespace kv
