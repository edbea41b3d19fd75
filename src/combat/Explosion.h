#pragma once

#include "platform/core/Behaviour.h"

#include <memory>
#include <vector>

namespace kv {

class AudioClip;

// A blast on an effect template: a sound and a push of every body around it, once.
class Explosion : public Behaviour {
    KV_COMPONENT(Explosion, Behaviour)

public:
    int Force = 0;
    int Radius = 0;
    std::vector<std::shared_ptr<AudioClip>> Sounds;

    void awake() override;
};

} // namespace kv
