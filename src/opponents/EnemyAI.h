#pragma once

#include "game/IEnemyUnit.h"
#include "game/ILockable.h"
#include "game/IObjectiveEnemy.h"
#include "game/MissionStops.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace kv {

class AudioClip;
class AudioSource;
class CheckEffectedCrowd;
class IChallengeTracker;
class Image;

// Every target the player can destroy: patrols its route, takes hits by projectile tag scaled
// by the equipped weapons, and on destruction pays money and score and raises the mission
// counters.
class EnemyAI : public Behaviour, public ILockable, public IEnemyUnit, public IObjectiveEnemy {
    KV_COMPONENT(EnemyAI, Behaviour)

public:
    Ref<AudioSource> SoundSource;
    std::shared_ptr<AudioClip> DeathSound;
    std::vector<Ref<GameObject>> patrol;
    Template MyDestroyEffect;
    int Currentpoint = 0;
    float moveSpeed = 0.0f; // (unit: units per second)
    Ref<Image> MyHealthBar;
    float Health_bullet = 0.01f;
    float Health_Messile = 0.2f;
    float Health_Rocket = 1.0f;
    float Health_TargetMessil_Rocket = 1.0f;
    float TotalHealth = 1.0f;
    bool Registered = false;
    Ref<GameObject> Lock_UI;
    bool Human = false;
    Ref<GameObject> ScoreShow;
    int scoreValue = 5;
    // The side-challenge tracker on "LevelUIarrangments", when the scene has one.
    Ref<Component> Level_Arrange;
    IChallengeTracker* tracker() const;
    bool Destroyed = false;
    bool Loop = false;
    bool StopMe = false;
    bool DoNotLookat = false;
    float Rotationspeed = 0.0f;
    bool Red_Zone = false;
    // The crowd checker among the children, when `Red_Zone`.
    Ref<CheckEffectedCrowd> EffectedCrowd;

    // Freezes every enemy; level scripts set it when a mission ends (kept in the game base).
    static inline bool& StopAll = MissionStops::StopAll;

    void start() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;

    void lockUI();
    void Destroy_Me() override;

    bool isRegistered() const override { return Registered; }
    void markRegistered() override { Registered = true; }
    bool isDestroyed() const override { return Destroyed; }
    void setDoNotLookat(bool value) override { DoNotLookat = value; }

private:
    void applyWeaponScaling();
    void hit(float amount, int& killCounter);
    void destroyBy(int& killCounter);
};

} // namespace kv
