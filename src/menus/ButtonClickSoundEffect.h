#pragma once

#include "platform/core/Behaviour.h"

#include <string>

namespace kv {

// Plays the clip a button names once on the audio source of its own object.
class ButtonClickSoundEffect : public Behaviour {
    KV_COMPONENT(ButtonClickSoundEffect, Behaviour)

public:
    // `clip` names a sound asset (button bindings pass text).
    void PlayClip(std::string clip);
};

} // namespace kv
