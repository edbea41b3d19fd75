/*
 * Registers the three picture controls of this filter as its parameters.
 */
#include "platform/render/filters/BrightnessContrastSaturationFilter.h"

namespace kv {

KV_REGISTER(BrightnessContrastSaturationFilter) {
    KV_FILTER_PARAM(brightness);
    KV_FILTER_PARAM(saturation);
    KV_FILTER_PARAM(contrast);
}

} // namespace kv
