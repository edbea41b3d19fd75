/*
 * Turns fire-button calls into shots, in two separate ways chosen by the current weapon. For
 * weapon 3, taps fill Target, and ShootDown starts a routine that launches one missile per lock.
 * For the others, ShootDown leads to the shoot flag, which update passes on to the
 * WeaponController. For weapons 1 and 2, update also moves the aim marker that seeking missiles
 * read. DrawRay and ShootTarget_Once close locking and firing once a salvo starts, until
 * TurnON_ShootTarget_Once opens both again.
 */
#include "combat/PlayerController.h"

#include "combat/MoverMissile.h"
#include "combat/ScopeAnimation.h"
#include "combat/SmoothMouseLook.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "game/ILockable.h"
#include "game/Messages.h"
#include "game/ProgressKeys.h"
#include "game/Seams.h"
#include "game/Spawn.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/scene/Find.h"
#include "platform/store/Prefs.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace kv {

KV_REGISTER(PlayerController) {
    t.about("the player's drone: locks tapped enemies with weapon 3 and fires the target-missile "
            "salvo; fires the other weapons through its WeaponController");
    t.require<WeaponController>();
    KV_FIELD(ShootTarget_Once, "a target-missile salvo may start");
    KV_FIELD(TargetMessile_Prefab, "template of a target missile");
    KV_FIELD(LockTarget_count, "enemies locked now");
    KV_FIELD(Main_Camera, "the drone camera (its animation holds the shake clips)");
    KV_FIELD(DrawRay, "taps may add locks");
    KV_FIELD(Mask, "layers the aim ray can hit");
    KV_FIELD(FocusBtn, "the focus button");
    KV_OP(ShootDown);
    KV_OP(ShootUp);
    KV_OP(TurnShoot);
    KV_OP(TurnON_ShootTarget_Once);
}

namespace {
constexpr int kDefaultLockLimit = 3;
// An object needs one of these tags and an ILockable before a tap can lock it.
constexpr std::array<std::string_view, 6> kLockableTags{"Enemy", "Tank",  "Heli",
                                                        "Jet",   "Human", "EnemyRPG"};

template <class F> void forEachScope(F f) {
    for (ScopeAnimation* scope : Find::components<ScopeAnimation>())
        f(*scope);
}
} // namespace

void PlayerController::awake() {
    DrawRay = true;
    // A lock limit of 0 (fresh install) or below (a damaged store) would never allow a lock.
    if (Prefs::getInt(keys::TargetsValue) <= 0)
        Prefs::setInt(keys::TargetsValue, kDefaultLockLimit);
    ShootTarget_Once = true;
    LockTarget_count = 0;
    Target.clear();
    // A plain object made at run time. It starts at the drone so that seekers have a valid
    // position before the first aim ray hits something.
    GameObject* marker = GameObject::create("TargetMessile");
    marker->transform().setPosition(transform().position());
    TargetMessile = marker;
    shoot = false;
    flight = getComponent<WeaponController>();
}

void PlayerController::onEnable() {
    // A reload step releases the trigger just as letting go of the button does. The handler
    // captures this object, so onDisable must disconnect it.
    reloadOpened_ = EventConnection<>(WeaponLauncher::OpenReloading, [this] { ShootUp(); });
}

void PlayerController::onDisable() {
    reloadOpened_.disconnect();
}

// Without a WeaponController the answer is -1, which matches no weapon number tested here.
int PlayerController::currentWeapon() const {
    return flight ? flight->CurrentWeapon : -1;
}

void PlayerController::update() {
    const int weapon = currentWeapon();
    if (FocusBtn)
        FocusBtn->setActive(weapon == 0 || weapon == 3);
    // Locks are taken only while weapon 3 is selected, mouse look has started, the count is below
    // the stored limit and no salvo has closed DrawRay.
    if (weapon == 3 && SmoothMouseLook::start &&
        LockTarget_count < Prefs::getInt(keys::TargetsValue) && DrawRay)
        lockTapped();
    Camera* camera = Camera::main();
    // The aim ray leaves the view at mid width and 0.4 of its height. When it hits nothing within
    // 5000 units, the marker stays at its last place.
    if ((weapon == 1 || weapon == 2) && camera && TargetMessile) {
        RaycastHit hit;
        if (Physics::raycast(camera->viewportPointToRay({0.5f, 0.4f, 0.0f}), hit, 5000.0f, Mask,
                             QueryTriggerInteraction::Ignore))
            TargetMessile->transform().setPosition(hit.point);
    }
    if (shoot) {
        if (flight)
            flight->LaunchWeapon();
        // Weapon 0 keeps the flag and launches on each update until ShootUp; the others launch
        // once per press.
        if (weapon != 0)
            shoot = false;
    }
}

// Handles touches that began in this frame and locks what they hit. The tests run from cheap to
// costly, and a touch that fails one is skipped without stopping the rest.
void PlayerController::lockTapped() {
    Camera* camera = Camera::main();
    if (!camera)
        return;
    const EventSystem* ui = EventSystem::current();
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Began)
            continue;
        // A tap on a HUD control is for the control, not for the enemy behind it.
        if (ui && ui->isPointerOverGameObject(touch.fingerId))
            continue;
        // Trigger volumes (a bomber's danger zone around him) are not what the player aims at.
        RaycastHit hit;
        if (!Physics::raycast(camera->screenPointToRay({touch.position.x, touch.position.y, 0}),
                              hit, 1000.0f, Physics::DefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore) ||
            !hit.gameObject)
            continue;
        GameObject& enemy = *hit.gameObject;
        if (std::find(kLockableTags.begin(), kLockableTags.end(), enemy.tag()) ==
            kLockableTags.end())
            continue;
        ILockable* lockable = Seams::on<ILockable>(enemy);
        // An enemy stays registered after its lock is spent, so it cannot be locked a second time.
        if (!lockable || lockable->isRegistered())
            continue;
        enemy.sendMessage(Messages::lockUI);
        // Target and LockTarget_count must grow together, since the salvo uses the count to index
        // the list.
        Target.emplace_back(&enemy);
        ++LockTarget_count;
        lockable->markRegistered();
    }
}

void PlayerController::ShootDown() {
    const int weapon = currentWeapon();
    if (weapon == 3) {
        if (LockTarget_count == 0)
            return;
        // Closes locking for the length of the salvo, so the count the routine loops over does not
        // grow under it.
        DrawRay = false;
        // Further presses do nothing until TurnON_ShootTarget_Once arms the salvo again.
        if (ShootTarget_Once) {
            startRoutine(Target_Messile(1.0f));
            ShootTarget_Once = false;
        }
        return;
    }
    forEachScope([](ScopeAnimation& s) { s.PlayAnimation(); });
    // These weapons fire a second after the press. ShootUp does not cancel the pending call, so a
    // short tap still fires. Weapon 0 starts at once.
    if (weapon != 0)
        invoke(&PlayerController::TurnShoot, 1.0f);
    else
        shoot = true;
    if (shoot && Main_Camera)
        if (auto* animation = Main_Camera->getComponent<Animation>()) {
            if (weapon == 0)
                animation->play("BulletShakeCam");
            else if (weapon == 1 || weapon == 2)
                animation->play("MessileCamShake");
        }
}

void PlayerController::ShootUp() {
    Prefs::setInt(keys::AutoReload, 1);
    // The salvo runs on its own once started, so releasing the button has nothing to stop for
    // weapon 3.
    if (currentWeapon() == 3)
        return;
    forEachScope([](ScopeAnimation& s) { s.StopAnimation(); });
    if (Main_Camera)
        if (auto* animation = Main_Camera->getComponent<Animation>())
            animation->stop();
    shoot = false;
}

void PlayerController::TurnShoot() {
    shoot = true;
}

void PlayerController::TurnON_ShootTarget_Once() {
    ShootTarget_Once = true;
    DrawRay = true;
}

// Launches one missile per lock, waitTime apart: three locks with a wait of 1 s take about 2 s
// from first to last launch. A missile that fails to spawn still uses up its turn.
Routine PlayerController::Target_Messile(float waitTime) {
    if (LockTarget_count == 0)
        co_return;
    for (int i = 0; i < LockTarget_count; ++i) {
        GameObject* missile =
            Spawn::at(TargetMessile_Prefab, transform().position(), Quaternion::identity());
        if (missile) {
            // The missile appears at the drone's own position and would otherwise collide with it
            // at once.
            Spawn::ignoreCollisions(*missile, gameObject());
            if (auto* mover = missile->getComponent<MoverMissile>())
                if (static_cast<std::size_t>(i) < Target.size())
                    mover->Target = Target[static_cast<std::size_t>(i)];
        }
        // The locks are dropped only with the last launch, so lockCount reports the full number
        // during the salvo. Resetting the count also ends the loop after the final wait.
        if (i + 1 == LockTarget_count) {
            Target.clear();
            LockTarget_count = 0;
        }
        co_await WaitForSeconds{waitTime};
    }
}

} // namespace kv
