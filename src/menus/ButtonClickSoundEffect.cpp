/*
 * Looks up a sound by asset name on each call and plays it on the object's audio source; an
 * unknown name is logged with the object's name, a missing source is passed over silently.
 */
#include "menus/ButtonClickSoundEffect.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(ButtonClickSoundEffect) {
    KV_OP(PlayClip);
}

void ButtonClickSoundEffect::PlayClip(std::string clip) {
    auto found = Assets::find<AudioClip>(clip);
    if (!found) {
        Log::warning("[ButtonClickSoundEffect] No sound named '" + clip + "' (on " + name() + ")");
        return;
    }
    if (auto* source = getComponent<AudioSource>())
        source->playOneShot(std::move(found));
}

} // namespace kv
