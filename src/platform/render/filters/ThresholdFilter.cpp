#include "platform/render/filters/ThresholdFilter.h"

namespace kv {

KV_REGISTER(ThresholdFilter) {
    t.field("threshold", &ThresholdFilter::threshold);
}

void ThresholdFilter::writeProperties(Material& material) const {
    material.setFloat("_Threshold", threshold);
}

} // namespace kv
