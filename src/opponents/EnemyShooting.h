#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/core/Template.h"

#include <vector>

namespace kv {

// A gunner: fires enemy bullets at the nearest of its targets while it is within range.
class EnemyShooting : public Behaviour {
    KV_COMPONENT(EnemyShooting, Behaviour)

public:
    Template EnemyBullet;
    Ref<GameObject> Origin;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> Targets;
    float distance = 0.0f;
    float FIrstIns = 0.0f;    // (unit: seconds; 0 means 3)
    float RepeatIns = 0.0f;   // (unit: seconds; 0 means 1)
    float MinDistance = 0.0f; // firing range; 0 means 15
    Template MuzzleFLASH;
    bool DoNotLookat = false;
    std::vector<float> Dist;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    // The firing step, repeated by name.
    void InstantiateRPG();

    // The gunners enabled now, in the order they came on: a friendly tank under fire asks every
    // frame whether any is left, and a search of the world would cost a frame's worth.
    static const std::vector<EnemyShooting*>& enabledGunners() { return enabled_; }

private:
    void setFire(bool on);

    KV_RUN_VALUE(std::vector<EnemyShooting*>, enabled_, {});
};

} // namespace kv
