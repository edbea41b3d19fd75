#pragma once

#include "game/IPlayerFiring.h"
#include "game/ITargetLocks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <vector>

namespace kv {

class WeaponController;

// The player's drone controller on "Fighter": the fire button, target locks by tap with the
// target-missile rack and its salvo, the aim point of the guided launchers.
class PlayerController : public Behaviour, public IPlayerFiring, public ITargetLocks {
    KV_COMPONENT(PlayerController, Behaviour)

public:
    bool ShootTarget_Once = true;
    Template TargetMessile_Prefab;
    int LockTarget_count = 0;
    std::vector<Ref<GameObject>> Target;
    // The aim-point marker guided missiles home on.
    Ref<GameObject> TargetMessile;
    bool shoot = false;
    Ref<WeaponController> flight;
    Ref<GameObject> Main_Camera;
    bool DrawRay = true;
    int Mask = ~0;
    Ref<GameObject> FocusBtn;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void ShootDown();
    void ShootUp() override;
    void TurnShoot();
    void TurnON_ShootTarget_Once() override;
    int lockCount() const override { return LockTarget_count; }
    Routine Target_Messile(float waitTime);

private:
    int currentWeapon() const;
    void lockTapped();
    EventConnection<> reloadOpened_;
};

} // namespace kv
