#pragma once

#include "combat/WeaponBase.h"
#include "game/IProjectileMover.h"

namespace kv {

// An enemy bullet flying straight at its target object.
class MoverBullet : public WeaponBase, public IProjectileMover {
    KV_COMPONENT(MoverBullet, WeaponBase)

public:
    float Damping = 3.0f;
    int Lifetime = 0;       // (unit: seconds)
    float SpeedMax = 10.0f; // (unit: units per second)
    Ref<GameObject> Target1;

    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void flyTo(GameObject* target) override { Target1 = target; }
    void halt() override { Target1.reset(); }
};

} // namespace kv
