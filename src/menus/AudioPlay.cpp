#include "menus/AudioPlay.h"

#include "platform/core/TypeBuilder.h"

namespace kv {

KV_REGISTER(AudioPlay) {
    t.field("Audio_Clip", &AudioPlay::Audio_Clip);
    t.op("Audio_Play", &AudioPlay::Audio_Play);
}

void AudioPlay::awake() {
    myAudioSource = getComponent<AudioSource>();
}

void AudioPlay::Audio_Play() {
    if (myAudioSource && Audio_Clip)
        myAudioSource->playOneShot(Audio_Clip);
}

} // namespace kv
