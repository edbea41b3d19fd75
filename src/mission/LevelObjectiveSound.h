#pragma once

#include "platform/core/Behaviour.h"

#include <memory>

namespace kv {

class AudioClip;

// Announces the objective once when the mission starts.
class LevelObjectiveSound : public Behaviour {
    KV_COMPONENT(LevelObjectiveSound, Behaviour)

public:
    std::shared_ptr<AudioClip> Clip;

    void start() override;
};

} // namespace kv
