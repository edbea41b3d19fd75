#pragma once

#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Vector2.h"

namespace kv {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

// How a canvas on the same object scales its layout to the screen. With ScaleWithScreenSize
// the layout is made for `referenceResolution` and scaled to the screen, following the width
// (match 0), the height (match 1) or a blend in between.
class CanvasScaler : public Component {
    KV_COMPONENT(CanvasScaler, Component)

public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f; // ConstantPixelSize
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;

    // Layout units to screen pixels; always above 0 (bad settings fall back to 1).
    float scaleFor(Vector2 screenSize) const;
};

} // namespace kv
