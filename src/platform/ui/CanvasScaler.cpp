/*
 * Works out a canvas's scale from the screen size and the scaler's settings, which are also
 * registered here as fields. Canvas::updateLayout divides the screen by the result, so every path
 * has to end in a finite number above zero.
 */
#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace kv {

KV_REGISTER(CanvasScaler) {
    t.enumField("uiScaleMode", &CanvasScaler::uiScaleMode,
                {"ConstantPixelSize", "ScaleWithScreenSize"});
    KV_FIELD(scaleFactor);
    KV_FIELD(referenceResolution);
    t.enumField("screenMatchMode", &CanvasScaler::screenMatchMode,
                {"MatchWidthOrHeight", "Expand", "Shrink"});
    KV_FIELD(matchWidthOrHeight);
}

float CanvasScaler::scaleFor(Vector2 screenSize) const {
    float scale = scaleFactor;
    if (uiScaleMode == ScaleMode::ScaleWithScreenSize) {
        // Written as a negation so that a NaN resolution is refused too.
        if (!(referenceResolution.x > 0.0f && referenceResolution.y > 0.0f))
            return 1.0f;
        float sx = screenSize.x / referenceResolution.x;
        float sy = screenSize.y / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blend in log space, so a match of 0.5 treats doubling and halving alike.
            float t = Mathf::clamp01(matchWidthOrHeight);
            // Ratios of 2 and 0.5 at match 0.5 have logs 1 and -1, which average to 0 and give
            // scale 1. A plain average would give 1.25.
            scale = std::exp2(Mathf::lerpUnclamped(std::log2(sx), std::log2(sy), t));
            break;
        }
        // For an 800x600 reference on a 1600x900 screen the ratios are 2 and 1.5: Expand takes
        // 1.5, so the whole reference fits, and Shrink takes 2.
        case ScreenMatchMode::Expand:
            scale = Mathf::min(sx, sy);
            break;
        case ScreenMatchMode::Shrink:
            scale = Mathf::max(sx, sy);
            break;
        }
    }
    // Also catches a screen side of zero, whose logarithm is not finite.
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

} // namespace kv
