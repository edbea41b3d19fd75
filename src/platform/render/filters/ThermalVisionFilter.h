/*
 * Declares the heat-camera filter's settings, which all start at 1, and the name of its shader.
 * The colour settings are single floats, not Color values.
 */
#pragma once

#include "platform/render/ImageFilter.h"

namespace kv {

// Camera filter: heat-camera colours.
class ThermalVisionFilter : public ImageFilter {
    KV_COMPONENT(ThermalVisionFilter, ImageFilter)

public:
    float speed = 1.0f;
    float fade = 1.0f;
    float crt = 1.0f;
    float curve = 1.0f;
    float color1 = 1.0f;
    float color2 = 1.0f;
    float color3 = 1.0f;

    const char* shaderName() const override { return "Filters/ThermalVision"; }
};

} // namespace kv
