#include "platform/render/filters/GlitchFilter.h"

namespace kv {

KV_REGISTER(GlitchFilter) {
    t.field("intensity", &GlitchFilter::intensity);
    t.field("noise", &GlitchFilter::noise);
}

void GlitchFilter::writeProperties(Material& material) const {
    material.setFloat("_Intensity", intensity);
    material.setFloat("_Noise", noise);
}

} // namespace kv
