#include "combat/GlassTexture.h"

#include "platform/core/GameObject.h"

namespace kv {

KV_REGISTER(GlassTexture) {
    t.field("ScratchEffects", &GlassTexture::ScratchEffects);
    t.field("count", &GlassTexture::count);
    t.field("TvScreenEffect", &GlassTexture::TvScreenEffect);
    t.field("Limit", &GlassTexture::Limit);
    t.op("Scratch", &GlassTexture::Scratch);
}

void GlassTexture::awake() {
    once = true;
    if (TvScreenEffect)
        TvScreenEffect->setActive(false);
    for (auto& effect : ScratchEffects)
        if (effect)
            effect->setActive(false);
}

void GlassTexture::Scratch() {
    if (count == Limit && once) {
        if (TvScreenEffect)
            TvScreenEffect->setActive(true);
        once = false;
        return;
    }
    if (count < static_cast<int>(ScratchEffects.size())) {
        if (auto& effect = ScratchEffects[static_cast<std::size_t>(count)])
            effect->setActive(true);
        ++count;
    }
}

} // namespace kv
