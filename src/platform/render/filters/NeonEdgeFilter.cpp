#include "platform/render/filters/NeonEdgeFilter.h"

namespace kv {

KV_REGISTER(NeonEdgeFilter) {
    t.field("edgeWeight", &NeonEdgeFilter::edgeWeight);
}

void NeonEdgeFilter::writeProperties(Material& material) const {
    material.setFloat("_EdgeWeight", edgeWeight);
}

} // namespace kv
