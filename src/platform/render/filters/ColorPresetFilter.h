#pragma once

#include "platform/math/Vector4.h"
#include "platform/render/ImageFilter.h"
#include "platform/render/filters/ColorPreset.h"

#include <array>

namespace kv {

// Camera filter: a colour preset blended over the picture. A new `preset` takes effect only
// once reloadPreset() loads its colour matrix; `blend` (0..1) applies at once.
class ColorPresetFilter : public ImageFilter {
    KV_COMPONENT(ColorPresetFilter, ImageFilter)

public:
    ColorPreset preset = ColorPreset::Warm;
    float blend = 1.0f;

    void reloadPreset();
    ColorPreset loadedPreset() const { return loaded_; }
    // Rows of the loaded 3x4 colour matrix: out.rgb = row . (r, g, b, 1).
    const std::array<Vector4, 3>& colorMatrix() const { return matrix_; }

    const char* shaderName() const override { return "Filters/ColorPreset"; }
    void writeProperties(Material& material) const override;
    ColorPresetFilter() { reloadPreset(); }

private:
    ColorPreset loaded_ = ColorPreset::Warm;
    std::array<Vector4, 3> matrix_{};
};

} // namespace kv
