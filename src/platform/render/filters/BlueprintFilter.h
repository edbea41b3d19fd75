/*
 * Declares the settings of one camera filter with their starting values, and the name of the
 * shader that goes with them.
 */
#pragma once

#include "platform/math/Color.h"
#include "platform/render/ImageFilter.h"

namespace kv {

// Camera filter: pencil drawing on blueprint paper.
class BlueprintFilter : public ImageFilter {
    KV_COMPONENT(BlueprintFilter, ImageFilter)

public:
    // A field added here also needs its line in the KV_REGISTER block.
    Color pencilColor = Color::white();
    float pencilSize = 0.0008f;
    float pencilCorrection = 0.76f;
    float intensity = 1.0f;
    float animationSpeed = 1.0f;
    float cornerLoss = 0.5f;
    float paperToBackColorFade = 0.2f;
    float blendWithOriginal = 1.0f;
    Color backColor = Color{0.175f, 0.402f, 0.687f, 1.0f};

    const char* shaderName() const override { return "Filters/Blueprint"; }
};

} // namespace kv
