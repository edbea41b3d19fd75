#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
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
    // The firing step, repeated by name.
    void InstantiateRPG();

private:
    void setFire(bool on);
};

} // namespace kv
