/*
 * Plays the player's attack from touch to kill. Taps are aimed through a camera at enemies on the
 * ground, and ShootDown then either sends a salvo at the locked ones or passes the press to the
 * current launcher. SwitchWeapon picks the path: in these tests 3 leads to locks and target
 * missiles, 0 and 1 to a launcher. Results are read from the controller's lock state, the objects
 * in the scene, the GameManager counters and the stored money.
 */
#include "CombatFixture.h"

#include "combat/Damage.h"
#include "combat/MoverMissile.h"
#include "combat/PlayerController.h"
#include "combat/SmoothMouseLook.h"
#include "combat/WeaponController.h"
#include "combat/WeaponLauncher.h"
#include "game/ProgressKeys.h"
#include "opponents/EnemyAI.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

namespace kv::test {

// A drone 30 units up looking straight down, with the four weapons and enemies on the ground.
class PlayerControllerTest : public CombatFixture {
protected:
    PlayerControllerTest() {
        GameObject* eye = object("Main Camera", "MainCamera", {0, 30, 0});
        eye->transform().setEulerAngles({90, 0, 0});
        camera = eye->addComponent<Camera>();

        GameObject* missile = asset("TargetMissile", "Target_Messile");
        missile->addComponent<SphereCollider>()->radius = 0.5f;
        missile->addComponent<Rigidbody>()->useGravity = false;
        auto* mover = missile->addComponent<MoverMissile>();
        // At this speed a missile needs about 2 s from the fighter's height to the ground, which
        // the waiting times below rely on.
        mover->Speed = mover->SpeedMax = 750.0f; // 15 units per second
        mover->Noise = {};
        mover->Damping = 20.0f;
        missile->addComponent<Damage>();

        fighter = object("Fighter", "Player", {0, 28, 0});
        // The guns become children before the WeaponController is added; nothing hands them over,
        // so the controller has to find them there.
        for (int i = 0; i < 4; ++i) {
            GameObject* gun = object("Gun" + std::to_string(i));
            gun->transform().setParent(&fighter->transform());
            gun->addComponent<WeaponLauncher>();
        }
        weapons = fighter->addComponent<WeaponController>();
        player = fighter->addComponent<PlayerController>();
        player->TargetMessile_Prefab = Template(missile);
        // Locking is allowed only while this static flag is set, so the tests need not sit through
        // the rig's delay.
        SmoothMouseLook::start = true;
        world.frame();
    }

    EnemyAI* enemy(Vector3 at, const std::string& tag = "Tank") {
        // The collider gives the tap something to hit, and the tag decides which kill counter goes
        // up.
        GameObject* o = object("Enemy", tag, at);
        o->addComponent<BoxCollider>()->size = {3, 2, 3};
        return o->addComponent<EnemyAI>();
    }
    // Press and release each get a frame of their own, so two taps in a row are two presses. The
    // parameter hides the member `world`, hence `this->world`.
    void tap(Vector3 world) {
        const Vector3 s = camera->worldToScreenPoint(world);
        input.pressFinger(0, s.xy());
        this->world.frame();
        input.releaseFinger(0);
        this->world.frame();
    }
    // Counts missiles still in the scene, so it equals the number launched only until the first
    // one strikes.
    int missilesLaunched() const { return live("TargetMissile"); }

    Camera* camera = nullptr;
    GameObject* fighter = nullptr;
    WeaponController* weapons = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(PlayerControllerTest, AFreshInstallLocksThreeAndEachEnemyOnce) {
    // Nothing was stored before, so adding the controller wrote this default.
    EXPECT_EQ(Prefs::getInt(keys::TargetsValue), 3);
    weapons->SwitchWeapon(3);
    EnemyAI* a = enemy({-8, 0, 0});
    EnemyAI* b = enemy({0, 0, 6});
    EnemyAI* c = enemy({8, 0, 0});
    EnemyAI* d = enemy({0, 0, -6});
    world.frame();
    tap(a->transform().position());
    // The same enemy again: the count must stay at one.
    tap(a->transform().position());
    EXPECT_EQ(player->LockTarget_count, 1);
    // b and c take the second and third lock; d comes fourth and is refused.
    for (EnemyAI* e : {b, c, d})
        tap(e->transform().position());
    EXPECT_EQ(player->LockTarget_count, 3);
    EXPECT_TRUE(a->Registered && b->Registered && c->Registered);
    EXPECT_FALSE(d->Registered);
}

TEST_F(PlayerControllerTest, NoLocksNoSalvoAndLockingStaysOn) {
    weapons->SwitchWeapon(3);
    player->ShootDown();
    world.runSeconds(1.0);
    EXPECT_EQ(missilesLaunched(), 0);
    EXPECT_TRUE(player->DrawRay);
    EXPECT_TRUE(player->ShootTarget_Once);
}

TEST_F(PlayerControllerTest, ASalvoOfThreeLeavesOneASecondAndEveryMissileKills) {
    weapons->SwitchWeapon(3);
    // The enemies are destroyed during the test, so they are held by Ref, which can still be asked
    // afterwards.
    std::vector<Ref<GameObject>> targets;
    for (Vector3 at : {Vector3{-10, 0, 0}, Vector3{0, 0, 10}, Vector3{10, 0, 0}}) {
        EnemyAI* e = enemy(at);
        targets.emplace_back(&e->gameObject());
    }
    world.frame();
    for (auto& t : targets)
        tap(t->transform().position());
    ASSERT_EQ(player->LockTarget_count, 3);

    player->ShootDown();
    EXPECT_FALSE(player->DrawRay);
    // The first missile leaves with the press itself, the next ones at 1 s and 2 s; the checks at
    // 0.98 s and 1.02 s sit on either side of the second launch.
    EXPECT_EQ(missilesLaunched(), 1);
    world.runSeconds(0.98);
    EXPECT_EQ(missilesLaunched(), 1);
    world.runSeconds(0.04);
    EXPECT_EQ(missilesLaunched(), 2);
    // Locks are kept until the last missile has gone, then all are dropped together.
    EXPECT_EQ(player->LockTarget_count, 3);
    world.runSeconds(1.0);
    EXPECT_EQ(player->LockTarget_count, 0);
    EXPECT_TRUE(player->Target.empty());

    // The last missile left at 2 s and flies about 30 units (28 down, 10 across) at 15 units per
    // second, so 3 s is enough for it to land.
    world.runSeconds(3.0);
    for (auto& t : targets)
        EXPECT_TRUE(gone(t));
    EXPECT_EQ(GameManager::TMessile_Kills, 3);
    EXPECT_EQ(GameManager::Tanks_destroyed, 3);
    // Three tanks at 20 each.
    EXPECT_EQ(Prefs::getInt(keys::Money), 60);
    // A target missile that struck while no locks were held opened locking again.
    EXPECT_TRUE(player->DrawRay);
    EXPECT_TRUE(player->ShootTarget_Once);
}

TEST_F(PlayerControllerTest, ALauncherPressFiresAtTheOneSecondMarkEvenAfterARelease) {
    GameObject* rocket = asset("Rocket", "Rocket");
    weapons->SwitchWeapon(1);
    auto* launcher = weapons->GetCurrentWeapon();
    ASSERT_NE(launcher, nullptr);
    launcher->Missile = Template(rocket);
    launcher->Ammo = launcher->AmmoMax; // a reload step would release the trigger
    world.runSeconds(0.5);
    player->ShootDown();
    world.runSeconds(0.3);
    player->ShootUp();
    // Now 0.9 s after the press; the next run reaches 1.1 s and so passes the mark.
    world.runSeconds(0.6);
    EXPECT_EQ(live("Rocket"), 0);
    world.runSeconds(0.2);
    EXPECT_EQ(live("Rocket"), 1);
    world.runSeconds(1.0);
    EXPECT_EQ(live("Rocket"), 1); // one missile per press
}

TEST_F(PlayerControllerTest, ReleasingTheTriggerRefillsThroughTheReloadLoop) {
    weapons->SwitchWeapon(0);
    WeaponLauncher* gun = weapons->GetCurrentWeapon();
    gun->Missile = Template(asset("Shot", "Bullet"));
    world.runSeconds(0.3);
    player->ShootDown();
    world.runSeconds(0.5);
    EXPECT_LT(gun->Ammo, 10);
    player->ShootUp(); // starts a reload on the next frame; firing stays allowed
    world.runSeconds(1.0);
    // The magazine was not empty at the release, so this reload never locks the gun.
    EXPECT_FALSE(gun->Lock);
    const int afterOneSecond = gun->Ammo;
    world.runSeconds(0.2); // every step starts one more sequence: faster and faster
    EXPECT_GT(gun->Ammo - afterOneSecond, 10);
    world.runSeconds(1.0);
    EXPECT_EQ(gun->Ammo, gun->AmmoMax);
    EXPECT_FALSE(gun->Lock);
    EXPECT_FLOAT_EQ(WeaponLauncher::FillValue, 1.0f);
}

} // namespace kv::test
