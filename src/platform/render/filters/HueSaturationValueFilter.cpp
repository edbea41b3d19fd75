/*
 * Registers the hue, saturation and value controls as filter parameters.
 */
#include "platform/render/filters/HueSaturationValueFilter.h"

namespace kv {

KV_REGISTER(HueSaturationValueFilter) {
    KV_FILTER_PARAM(hueShift);
    KV_FILTER_PARAM(saturation);
    KV_FILTER_PARAM(value);
}

} // namespace kv
