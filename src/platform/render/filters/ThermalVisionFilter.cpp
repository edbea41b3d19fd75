#include "platform/render/filters/ThermalVisionFilter.h"

namespace kv {

KV_REGISTER(ThermalVisionFilter) {
    t.field("speed", &ThermalVisionFilter::speed);
    t.field("fade", &ThermalVisionFilter::fade);
    t.field("crt", &ThermalVisionFilter::crt);
    t.field("curve", &ThermalVisionFilter::curve);
    t.field("color1", &ThermalVisionFilter::color1);
    t.field("color2", &ThermalVisionFilter::color2);
    t.field("color3", &ThermalVisionFilter::color3);
}

void ThermalVisionFilter::writeProperties(Material& material) const {
    material.setFloat("_Speed", speed);
    material.setFloat("_Fade", fade);
    material.setFloat("_Crt", crt);
    material.setFloat("_Curve", curve);
    material.setFloat("_Color1", color1);
    material.setFloat("_Color2", color2);
    material.setFloat("_Color3", color3);
}

} // namespace kv
