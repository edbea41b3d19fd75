#pragma once

#include "game/DamagePackage.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <memory>
#include <vector>

namespace kv {

class AudioClip;
class ParticleSystem;

// Health of an object that answers "ApplyDamage": burns below half, leaves its wreck at 0.
class DamageManager : public Behaviour {
    KV_COMPONENT(DamageManager, Behaviour)

public:
    std::vector<std::shared_ptr<AudioClip>> HitSound;
    Template Effect;
    int HP = 100;
    int HPmax = 0;
    Ref<ParticleSystem> OnFireParticle;

    void start() override;
    void ApplyDamage(const DamagePackage& package);

private:
    void wreck();
};

} // namespace kv
