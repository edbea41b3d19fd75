#pragma once

#include "platform/render/ImageFilter.h"

namespace kv {

// Camera filter: the drone feed's glitch layer.
class GlitchFilter : public ImageFilter {
    KV_COMPONENT(GlitchFilter, ImageFilter)

public:
    float intensity = 1.0f;
    float noise = 1.0f;

    const char* shaderName() const override { return "Filters/Glitch"; }
};

} // namespace kv
