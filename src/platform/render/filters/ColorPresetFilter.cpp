/*
 * Turns a colour preset into three matrix rows and passes them to the material. reloadPreset()
 * stores the rows in the filter and writeProperties() sends the stored ones, so the two may differ
 * from `preset` until the next reload.
 */
#include "platform/render/filters/ColorPresetFilter.h"

namespace kv {

KV_REGISTER(ColorPresetFilter) {
    KV_FIELD(preset);
    KV_FILTER_PARAM(blend);
    t.op("ReloadPreset", &ColorPresetFilter::reloadPreset);
}

namespace {
using M = std::array<Vector4, 3>;
// Each row gives one output channel, its fourth number being an offset. With Warm, white (1, 1, 1)
// becomes red 1.1 + 0.05 + 0.02 = 1.17, green 1 and blue 0.85.
M matrixOf(ColorPreset p) {
    switch (p) {
    case ColorPreset::Warm:
        return M{Vector4{1.1f, 0.05f, 0.0f, 0.02f}, Vector4{0.0f, 1.0f, 0.0f, 0.0f},
                 Vector4{0.0f, 0.0f, 0.85f, 0.0f}};
    case ColorPreset::Cold:
        return M{Vector4{0.85f, 0.0f, 0.0f, 0.0f}, Vector4{0.0f, 1.0f, 0.05f, 0.0f},
                 Vector4{0.0f, 0.05f, 1.15f, 0.03f}};
    case ColorPreset::Sepia:
        return M{Vector4{0.393f, 0.769f, 0.189f, 0.0f}, Vector4{0.349f, 0.686f, 0.168f, 0.0f},
                 Vector4{0.272f, 0.534f, 0.131f, 0.0f}};
    case ColorPreset::Vintage:
        return M{Vector4{0.9f, 0.1f, 0.05f, 0.05f}, Vector4{0.05f, 0.85f, 0.05f, 0.03f},
                 Vector4{0.05f, 0.1f, 0.7f, 0.0f}};
    case ColorPreset::Night:
        return M{Vector4{0.1f, 0.3f, 0.05f, 0.0f}, Vector4{0.2f, 0.9f, 0.1f, 0.05f},
                 Vector4{0.05f, 0.2f, 0.05f, 0.0f}};
    case ColorPreset::Matrix:
        return M{Vector4{0.0f, 0.2f, 0.0f, 0.0f}, Vector4{0.3f, 0.9f, 0.2f, 0.0f},
                 Vector4{0.0f, 0.3f, 0.0f, 0.0f}};
    case ColorPreset::Sunset:
        return M{Vector4{1.2f, 0.1f, 0.0f, 0.05f}, Vector4{0.1f, 0.8f, 0.0f, 0.0f},
                 Vector4{0.1f, 0.0f, 0.6f, 0.05f}};
    case ColorPreset::Arctic:
        return M{Vector4{0.8f, 0.1f, 0.1f, 0.05f}, Vector4{0.1f, 0.9f, 0.1f, 0.05f},
                 Vector4{0.1f, 0.1f, 1.1f, 0.1f}};
    }
    // The identity matrix, for a value outside the enum: colours pass through unchanged.
    return M{Vector4{1, 0, 0, 0}, Vector4{0, 1, 0, 0}, Vector4{0, 0, 1, 0}};
}
} // namespace

void ColorPresetFilter::reloadPreset() {
    // Kept beside the matrix so that loadedPreset() names the preset the rows came from.
    loaded_ = preset;
    matrix_ = matrixOf(preset);
}

void ColorPresetFilter::writeProperties(Material& material) const {
    ImageFilter::writeProperties(material);
    material.setVector("_Row0", matrix_[0]);
    material.setVector("_Row1", matrix_[1]);
    material.setVector("_Row2", matrix_[2]);
}

} // namespace kv
