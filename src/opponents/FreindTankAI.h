#pragma once

#include "game/FriendTankLoss.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/core/Template.h"

#include <memory>
#include <vector>

namespace kv {

class AudioClip;
class AudioSource;
class Image;

// The friendly tank of an escort mission: drives its route, halts at the first enemy bullet
// until a gunner is destroyed or no gunner is left, loses health per bullet and dies to a
// grenade at once.
class FreindTankAI : public Behaviour {
    KV_COMPONENT(FreindTankAI, Behaviour)

public:
    // The tank halts (it is under fire); cleared when an enemy with a gunner dies, and by the
    // tank itself once no live gunner is left.
    KV_RUN_VALUE(bool, stop, false);
    // A friendly tank was destroyed; level scripts read it (kept in the game base).
    static inline bool& StaticDestroyed = FriendTankLoss::StaticDestroyed;

    std::vector<Ref<GameObject>> patrol;
    Template MyDestroyEffect;
    int Currentpoint = 0;
    float moveSpeed = 0.0f; // (unit: units per second)
    Ref<Image> MyHealthBar;
    float Health_bullet = 0.01f;
    float TotalHealth = 1.0f;
    bool Destroyed = false;
    Ref<AudioSource> SoundSource;
    std::shared_ptr<AudioClip> Sound_Attack;
    bool Loop = false;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    void destroyTank();
};

} // namespace kv
