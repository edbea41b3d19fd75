#pragma once

#include "combat/WeaponBase.h"
#include "game/IProjectileMover.h"
#include "platform/math/Vector3.h"

namespace kv {

class PlayerController;

// A homing missile: flies along its forward with jitter, turns towards its target (or, as a
// seeker, towards the player's aim point) and bursts in its last half second.
class MoverMissile : public WeaponBase, public IProjectileMover {
    KV_COMPONENT(MoverMissile, WeaponBase)

public:
    float Damping = 3.0f;
    float Speed = 80.0f;
    float SpeedMax = 80.0f;
    float SpeedMult = 1.0f;
    Vector3 Noise{20.0f, 20.0f, 20.0f};
    float TargetLockDirection = 0.5f;
    int DistanceLock = 70;
    int DurationLock = 40;
    bool Seeker = false;
    float LifeTime = 5.0f; // (unit: seconds)
    bool locked = false;
    int timetorock = 0;
    float timeCount = 0.0f;

    void awake() override;
    void fixedUpdate() override;
    void update() override;

    void flyTo(GameObject* target) override { Target = target; }
    // Stops the missile where it is (an intercepted rocket).
    void halt() override { halted_ = true; }

private:
    Ref<PlayerController> player_;
    bool halted_ = false;
};

} // namespace kv
