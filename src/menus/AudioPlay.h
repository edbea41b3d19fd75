#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <memory>

namespace kv {

// Plays its clip once per call on the audio source of its object (plays may overlap).
class AudioPlay : public Behaviour {
    KV_COMPONENT(AudioPlay, Behaviour)

public:
    std::shared_ptr<AudioClip> Audio_Clip;
    Ref<AudioSource> myAudioSource;

    void awake() override;
    void Audio_Play();
};

} // namespace kv
