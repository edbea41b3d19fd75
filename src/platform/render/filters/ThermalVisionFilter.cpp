/*
 * Registers the heat-camera filter's seven numbers as parameters; the three colour entries are
 * plain floats.
 */
#include "platform/render/filters/ThermalVisionFilter.h"

namespace kv {

KV_REGISTER(ThermalVisionFilter) {
    KV_FILTER_PARAM(speed);
    KV_FILTER_PARAM(fade);
    KV_FILTER_PARAM(crt);
    KV_FILTER_PARAM(curve);
    KV_FILTER_PARAM(color1);
    KV_FILTER_PARAM(color2);
    KV_FILTER_PARAM(color3);
}

} // namespace kv
