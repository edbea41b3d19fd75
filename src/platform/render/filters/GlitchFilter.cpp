/*
 * Registers the glitch filter's two strengths as its parameters.
 */
#include "platform/render/filters/GlitchFilter.h"

namespace kv {

KV_REGISTER(GlitchFilter) {
    KV_FILTER_PARAM(intensity);
    KV_FILTER_PARAM(noise);
}

} // namespace kv
