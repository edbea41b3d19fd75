/*
 * Declares the posterize filter's four numbers with their starting values, and the name of the
 * shader that goes with them.
 */
#pragma once

#include "platform/render/ImageFilter.h"

namespace kv {

// Camera filter: fewer colour levels.
class PosterizeFilter : public ImageFilter {
    KV_COMPONENT(PosterizeFilter, ImageFilter)

public:
    float gamma = 1.0f;
    float colors = 11.0f;
    float greenModifier = 1.0f;
    float value4 = 1.0f;

    const char* shaderName() const override { return "Filters/Posterize"; }
};

} // namespace kv
