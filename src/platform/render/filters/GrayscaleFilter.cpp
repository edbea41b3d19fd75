#include "platform/render/filters/GrayscaleFilter.h"

namespace kv {

KV_REGISTER(GrayscaleFilter) {
    t.field("fade", &GrayscaleFilter::fade);
}

void GrayscaleFilter::writeProperties(Material& material) const {
    material.setFloat("_Fade", fade);
}

} // namespace kv
