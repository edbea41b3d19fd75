#include "platform/render/filters/HueSaturationValueFilter.h"

namespace kv {

KV_REGISTER(HueSaturationValueFilter) {
    t.field("hueShift", &HueSaturationValueFilter::hueShift);
    t.field("saturation", &HueSaturationValueFilter::saturation);
    t.field("value", &HueSaturationValueFilter::value);
}

void HueSaturationValueFilter::writeProperties(Material& material) const {
    material.setFloat("_HueShift", hueShift);
    material.setFloat("_Saturation", saturation);
    material.setFloat("_Value", value);
}

} // namespace kv
