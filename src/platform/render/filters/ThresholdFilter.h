#pragma once

#include "platform/render/ImageFilter.h"

namespace kv {

// Camera filter: black and white split at a level.
class ThresholdFilter : public ImageFilter {
    KV_COMPONENT(ThresholdFilter, ImageFilter)

public:
    float threshold = 0.3f;

    const char* shaderName() const override { return "Filters/Threshold"; }
};

} // namespace kv
