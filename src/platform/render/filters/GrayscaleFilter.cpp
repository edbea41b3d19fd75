/*
 * Registers the grey filter's single blend amount as a parameter.
 */
#include "platform/render/filters/GrayscaleFilter.h"

namespace kv {

KV_REGISTER(GrayscaleFilter) {
    KV_FILTER_PARAM(fade);
}

} // namespace kv
