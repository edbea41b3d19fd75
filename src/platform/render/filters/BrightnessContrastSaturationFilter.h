/*
 * Declares three picture controls with starting values that already differ from 1, and the name of
 * the filter's shader.
 */
#pragma once

#include "platform/render/ImageFilter.h"

namespace kv {

// Camera filter: brightness, contrast and saturation.
class BrightnessContrastSaturationFilter : public ImageFilter {
    KV_COMPONENT(BrightnessContrastSaturationFilter, ImageFilter)

public:
    float brightness = 2.0f;
    float saturation = 1.5f;
    float contrast = 1.5f;

    const char* shaderName() const override { return "Filters/BrightnessContrastSaturation"; }
};

} // namespace kv
