/*
 * Registers the black and white filter's split level as a parameter.
 */
#include "platform/render/filters/ThresholdFilter.h"

namespace kv {

KV_REGISTER(ThresholdFilter) {
    KV_FILTER_PARAM(threshold);
}

} // namespace kv
