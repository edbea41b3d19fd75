#include "platform/render/filters/PosterizeFilter.h"

namespace kv {

KV_REGISTER(PosterizeFilter) {
    t.field("gamma", &PosterizeFilter::gamma);
    t.field("colors", &PosterizeFilter::colors);
    t.field("greenModifier", &PosterizeFilter::greenModifier);
    t.field("value4", &PosterizeFilter::value4);
}

void PosterizeFilter::writeProperties(Material& material) const {
    material.setFloat("_Gamma", gamma);
    material.setFloat("_Colors", colors);
    material.setFloat("_GreenModifier", greenModifier);
    material.setFloat("_Value4", value4);
}

} // namespace kv
