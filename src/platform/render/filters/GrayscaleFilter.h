#pragma once

#include "platform/render/ImageFilter.h"

namespace kv {

// Camera filter: grey picture, blended in by `fade`.
class GrayscaleFilter : public ImageFilter {
    KV_COMPONENT(GrayscaleFilter, ImageFilter)

public:
    float fade = 1.0f;

    const char* shaderName() const override { return "Filters/Grayscale"; }
};

} // namespace kv
