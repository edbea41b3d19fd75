/*
 * Looks up the object's audio source once in awake; each play call then uses it, and does nothing
 * without source or clip.
 */
#include "menus/AudioPlay.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(AudioPlay) {
    KV_FIELD(Audio_Clip);
    KV_OP(Audio_Play);
}

void AudioPlay::awake() {
    myAudioSource = getComponent<AudioSource>();
}

void AudioPlay::Audio_Play() {
    if (myAudioSource && Audio_Clip)
        myAudioSource->playOneShot(Audio_Clip);
}

} // namespace kv
