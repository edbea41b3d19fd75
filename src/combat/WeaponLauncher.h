#pragma once

#include "combat/WeaponBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticFields.h"
#include "platform/core/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace kv {

class AudioClip;
class AudioSource;
class PlayerController;

// The reload notifications: no arguments, any number of listeners.
using ReloadingMenuOpen = Event<>;

// One weapon of the drone: magazine, firing clock, spread, muzzle flash, casings, sounds, and
// the reload sequence that refills the magazine one shot per step.
class WeaponLauncher : public WeaponBase {
    KV_COMPONENT(WeaponLauncher, WeaponBase)

public:
    float AmmoMult = 0.0f;
    bool OnActive = false;
    std::vector<Ref<GameObject>> MissileOuter;
    Template Missile;
    float FireRate = 0.1f; // (unit: seconds, scaled at start)
    float Spread = 0.0f;   // (unit: hundredths of the unit direction)
    float ForceShoot = 8000.0f;
    int NumBullet = 1;
    int Ammo = 10;
    int AmmoMax = 10;
    Template Shell;
    std::vector<Ref<GameObject>> ShellOuter;
    float ShellLifeTime = 4.0f;
    int ShellOutForce = 300;
    Template Muzzle;
    float MuzzleLifeTime = 2.0f;
    std::vector<std::shared_ptr<AudioClip>> SoundGun;
    float nextFireTime = 0.0f;
    Ref<GameObject> target;
    Vector3 torqueTemp;
    Ref<AudioSource> audioSource;
    Ref<PlayerController> P_Controller;
    bool Lock = false;
    int currentOuter = 0;
    bool ShowCrosshair = false;

    // Ammo / AmmoMax of the last launcher that ran a frame (the ammunition gauge).
    KV_RUN_VALUE(float, FillValue, 0.0f);
    // Reload progress after the last reload step (the reloading panel).
    KV_RUN_VALUE(float, per, 0.0f);
    KV_PROCESS_VALUE(ReloadingMenuOpen, OpenReloading);
    KV_PROCESS_VALUE(ReloadingMenuOpen, CloseReloading);

    void awake() override;
    void update() override;

    void Shoot();
    // Starts the reload sequence (named "Reload" for delayed calls and bindings).
    void StartReload();
    Routine Reload();

private:
    void readStoredTuning();
    void fireOne(Vector3 position, Quaternion rotation);
};

} // namespace kv
