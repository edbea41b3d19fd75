/*
 * Registers the four numbers that steer the posterize filter as parameters.
 */
#include "platform/render/filters/PosterizeFilter.h"

namespace kv {

KV_REGISTER(PosterizeFilter) {
    KV_FILTER_PARAM(gamma);
    KV_FILTER_PARAM(colors);
    KV_FILTER_PARAM(greenModifier);
    KV_FILTER_PARAM(value4);
}

} // namespace kv
