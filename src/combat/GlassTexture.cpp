/*
 * Turns calls to Scratch into visible damage: overlays are switched on in list order, and once
 * count equals Limit the next call shows the broken screen instead. Awake hides everything and
 * arms the shared flag that lets the broken screen appear.
 */
#include "combat/GlassTexture.h"

#include "platform/core/GameObject.h"

namespace kv {

KV_REGISTER(GlassTexture) {
    t.about("cracked glass over the drone camera: one more crack per hit, then the broken screen");
    KV_FIELD(ScratchEffects, "crack overlays, shown one by one");
    KV_FIELD(count, "cracks shown so far");
    KV_FIELD(TvScreenEffect, "the broken-screen overlay");
    KV_FIELD(Limit, "cracks after which the next hit breaks the screen");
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
    // With Limit 3 and at least three overlays, calls one to three show overlays 0 to 2 and the
    // fourth shows the broken screen.
    if (count == Limit && once) {
        if (TvScreenEffect)
            TvScreenEffect->setActive(true);
        once = false;
        return;
    }
    // Once the broken screen has been shown, further calls come here and add overlays until the
    // list is used up. An empty slot still counts as a crack.
    if (count < static_cast<int>(ScratchEffects.size())) {
        if (auto& effect = ScratchEffects[static_cast<std::size_t>(count)])
            effect->setActive(true);
        ++count;
    }
}

} // namespace kv
