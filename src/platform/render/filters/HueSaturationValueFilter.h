#pragma once

#include "platform/render/ImageFilter.h"

namespace kv {

// Camera filter: hue turned, saturation and value scaled.
class HueSaturationValueFilter : public ImageFilter {
    KV_COMPONENT(HueSaturationValueFilter, ImageFilter)

public:
    float hueShift = 180.0f;
    float saturation = 1.0f;
    float value = 1.0f;

    const char* shaderName() const override { return "Filters/HueSaturationValue"; }
};

} // namespace kv
