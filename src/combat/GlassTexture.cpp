#include "combat/GlassTexture.h"

#include "platform/core/GameObject.h"

namespace kv {

KV_REGISTER(GlassTexture) {
    KV_FIELD(ScratchEffects);
    KV_FIELD(count);
    KV_FIELD(TvScreenEffect);
    KV_FIELD(Limit);
    KV_OP(Scratch);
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
