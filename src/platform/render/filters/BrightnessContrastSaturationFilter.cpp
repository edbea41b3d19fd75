#include "platform/render/filters/BrightnessContrastSaturationFilter.h"

namespace kv {

KV_REGISTER(BrightnessContrastSaturationFilter) {
    t.field("brightness", &BrightnessContrastSaturationFilter::brightness);
    t.field("saturation", &BrightnessContrastSaturationFilter::saturation);
    t.field("contrast", &BrightnessContrastSaturationFilter::contrast);
}

void BrightnessContrastSaturationFilter::writeProperties(Material& material) const {
    material.setFloat("_Brightness", brightness);
    material.setFloat("_Saturation", saturation);
    material.setFloat("_Contrast", contrast);
}

} // namespace kv
