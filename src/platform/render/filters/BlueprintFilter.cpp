/*
 * Registers the tunable fields of the blueprint filter, so a field missing from this list is not
 * registered here as a parameter.
 */
#include "platform/render/filters/BlueprintFilter.h"

namespace kv {

KV_REGISTER(BlueprintFilter) {
    KV_FILTER_PARAM(pencilColor);
    KV_FILTER_PARAM(pencilSize);
    KV_FILTER_PARAM(pencilCorrection);
    KV_FILTER_PARAM(intensity);
    KV_FILTER_PARAM(animationSpeed);
    KV_FILTER_PARAM(cornerLoss);
    KV_FILTER_PARAM(paperToBackColorFade);
    KV_FILTER_PARAM(blendWithOriginal);
    KV_FILTER_PARAM(backColor);
}

} // namespace kv
