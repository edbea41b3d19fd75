#pragma once

#include "platform/math/Color.h"

namespace kv {

// Scene-wide lighting.
class RenderSettings {
public:
    static Color ambientLight();
    static void setAmbientLight(Color color);
};

} // namespace kv
