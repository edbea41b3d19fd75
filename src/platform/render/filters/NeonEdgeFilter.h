#pragma once

#include "platform/render/ImageFilter.h"

namespace kv {

// Camera filter: glowing edges.
class NeonEdgeFilter : public ImageFilter {
    KV_COMPONENT(NeonEdgeFilter, ImageFilter)

public:
    float edgeWeight = 1.0f;

    const char* shaderName() const override { return "Filters/NeonEdge"; }
};

} // namespace kv
