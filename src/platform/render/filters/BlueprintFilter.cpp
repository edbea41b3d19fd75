#include "platform/render/filters/BlueprintFilter.h"

namespace kv {

KV_REGISTER(BlueprintFilter) {
    t.field("pencilColor", &BlueprintFilter::pencilColor);
    t.field("pencilSize", &BlueprintFilter::pencilSize);
    t.field("pencilCorrection", &BlueprintFilter::pencilCorrection);
    t.field("intensity", &BlueprintFilter::intensity);
    t.field("animationSpeed", &BlueprintFilter::animationSpeed);
    t.field("cornerLoss", &BlueprintFilter::cornerLoss);
    t.field("paperToBackColorFade", &BlueprintFilter::paperToBackColorFade);
    t.field("blendWithOriginal", &BlueprintFilter::blendWithOriginal);
    t.field("backColor", &BlueprintFilter::backColor);
}

void BlueprintFilter::writeProperties(Material& material) const {
    material.setColor("_PencilColor", pencilColor);
    material.setFloat("_PencilSize", pencilSize);
    material.setFloat("_PencilCorrection", pencilCorrection);
    material.setFloat("_Intensity", intensity);
    material.setFloat("_AnimationSpeed", animationSpeed);
    material.setFloat("_CornerLoss", cornerLoss);
    material.setFloat("_PaperToBackColorFade", paperToBackColorFade);
    material.setFloat("_BlendWithOriginal", blendWithOriginal);
    material.setColor("_BackColor", backColor);
}

} // namespace kv
