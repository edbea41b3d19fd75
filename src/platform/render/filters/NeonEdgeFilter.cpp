/*
 * Registers the edge filter's one weight as a parameter.
 */
#include "platform/render/filters/NeonEdgeFilter.h"

namespace kv {

KV_REGISTER(NeonEdgeFilter) {
    KV_FILTER_PARAM(edgeWeight);
}

} // namespace kv
