/*
 * Runs enemy weapons and movers through simulated time: rockets that a tap intercepts, a gunner
 * choosing its target, a spawner, a lobbed shell and a walker on way-points. The tests build their
 * objects by hand, set the component fields before the first frame, advance the world by seconds
 * or frames, then compare positions, flags and numbers of live copies with values worked out from
 * speed and distance. Rockets that vanish during a run are followed through Ref, as a raw pointer
 * would dangle.
 */
#include "combat/CombatFixture.h"

#include "combat/Damage.h"
#include "combat/MoverBullet.h"
#include "combat/MoverMissile.h"
#include "combat/bullet.h"
#include "game/Spawn.h"
#include "opponents/AIScript.h"
#include "opponents/EnemyShooting.h"
#include "opponents/MoveTowardsTarget.h"
#include "opponents/RPG.h"
#include "opponents/Spawner.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"

#include <cmath>
#include <numbers>

namespace kv::test {

class EnemyWeaponsTest : public CombatFixture {
protected:
    // Sits at height 60 and looks straight down, so rockets flying at height 30 are in view and
    // their x and z decide where they appear on the screen.
    Camera* camera() {
        GameObject* eye = object("Main Camera", "MainCamera", {0, 60, 0});
        eye->transform().setEulerAngles({90, 0, 0});
        return eye->addComponent<Camera>();
    }
    // An enemy rocket in flight, with its interceptor template and the "Target" child.
    RPG* rocket(Vector3 at) {
        GameObject* r = object("Rocket", "RPG", at);
        r->addComponent<SphereCollider>()->radius = 2.0f;
        r->addComponent<Rigidbody>()->useGravity = false;
        auto* mover = r->addComponent<MoverMissile>();
        mover->Noise = {};
        mover->Speed = mover->SpeedMax = 50.0f; // 1 unit per second
        GameObject* aim = object("Target");
        // With false the child keeps its local position, so it takes its place relative to the
        // rocket instead of staying where it was in the world.
        aim->transform().setParent(&r->transform(), false);
        auto* rpg = r->addComponent<RPG>();
        rpg->Messile = Template(interceptor_);
        rpg->Target = aim;
        return rpg;
    }
    // The initialiser runs once the CombatFixture base is built, so asset() can be used here, and
    // each test gets a fresh template.
    GameObject* interceptor_ = [this] {
        GameObject* t = asset("Interceptor");
        t->addComponent<MoveTowardsTarget>();
        return t;
    }();
};

TEST_F(EnemyWeaponsTest, TappingOneOfSeveralRocketsInterceptsEveryRocketThatSeesTheTap) {
    Camera* eye = camera();
    object("Target1", "Untagged", {0, 30, 40});
    RPG* a = rocket({-10, 30, 0});
    RPG* b = rocket({10, 30, 0});
    Ref<GameObject> aRef = &a->gameObject(), bRef = &b->gameObject();
    world.runSeconds(0.3);
    EXPECT_TRUE(a->once1 && b->once1);

    // The tap lands between two casting steps and still counts at the next one.
    world.runSeconds(0.05);
    // The finger goes down on rocket `a` alone, yet both rockets are expected to answer with two
    // interceptors each, which makes four.
    input.pressFinger(0, eye->worldToScreenPoint(a->transform().position()).xy());
    world.frame();
    input.releaseFinger(0);
    world.runSeconds(0.15);
    EXPECT_FALSE(a->once1);
    EXPECT_FALSE(b->once1);
    EXPECT_EQ(live("Interceptor"), 4);

    // The interceptors (60 units a second, from either side of the camera) reach the frozen
    // rockets; the first of each pair removes its rocket with its blast.
    world.runSeconds(2.0);
    EXPECT_TRUE(gone(aRef));
    EXPECT_TRUE(gone(bRef));
    // One interceptor of each pair may outlive its rocket, so up to two can still be flying.
    EXPECT_LE(live("Interceptor"), 2);
}

TEST_F(EnemyWeaponsTest, GunnerFiresAtTheNearestTargetInRangeAndForgetsRemovedOnes) {
    GameObject* shot = asset("EnemyShot", "BulletEnemy");
    shot->addComponent<MoverBullet>()->Lifetime = 5;
    GameObject* far = object("Far", "Friend", {0, 0, 12});
    GameObject* near = object("Near", "Friend", {0, 0, 8});
    GameObject* gunner = object("Gunner", "Human");
    auto* gun = gunner->addComponent<EnemyShooting>();
    gun->EnemyBullet = Template(shot);
    // The farther target is listed first, so picking simply the first entry in range would fail.
    // At 12 and 8 units both lie within the range of 15.
    gun->Targets = {far, near};
    world.frame();
    EXPECT_FLOAT_EQ(gun->MinDistance, 15.0f);
    EXPECT_FLOAT_EQ(gun->FIrstIns, 3.0f);

    // Called directly, so the shot does not depend on the gunner's own timing.
    gun->InstantiateRPG();
    EXPECT_EQ(gun->target.get(), near);
    EXPECT_EQ(live("EnemyShot"), 1);

    Spawn::remove(*near);
    world.frame();
    gun->InstantiateRPG();
    EXPECT_EQ(gun->target.get(), far);
    // The removed target keeps its slot, so distances still line up with Targets by index. Its
    // distance becomes 1000, far beyond the range of 15, and it cannot win the search for the
    // nearest.
    EXPECT_FLOAT_EQ(gun->Dist[1], 1000.0f);

    far->transform().setPosition({0, 0, 40}); // out of range: no shot
    const int shots = live("EnemyShot");
    gun->InstantiateRPG();
    EXPECT_EQ(live("EnemyShot"), shots);
}

TEST_F(EnemyWeaponsTest, SpawnerKeepsItsNumberOfCopies) {
    // The template carries the Crowd tag too, but as an asset it is not counted: the first check
    // finds just the two walkers placed in the world.
    GameObject* kind = asset("Walker", "Crowd");
    object("Walker", "Crowd");
    object("Walker", "Crowd");
    auto* spawner = object("Spawner")->addComponent<Spawner>();
    spawner->Objectman = Template(kind);
    spawner->enemyCount = 3;
    // The wait is counted in frames: after 3 there are still two walkers, after 5 there is a
    // third. The 20 further frames show that nothing is added once enemyCount is reached.
    spawner->timeSpawnMax = 4;
    world.runFrames(3);
    EXPECT_EQ(Find::objectsWithTag("Crowd").size(), 2u);
    world.runFrames(2);
    EXPECT_EQ(Find::objectsWithTag("Crowd").size(), 3u);
    world.runFrames(20);
    EXPECT_EQ(Find::objectsWithTag("Crowd").size(), 3u);
}

TEST_F(EnemyWeaponsTest, ALobbedShotLandsWhenTheArcSaysSo) {
    GameObject* goal = object("Goal", "Untagged", {0, 0, 30});
    GameObject* shell = object("Shell");
    // Kept inactive until the target is set, so that the shell does not start its flight without
    // one.
    shell->setActive(false);
    auto* lob = shell->addComponent<bullet>();
    lob->target = goal;
    shell->setActive(true);
    const float theta = 20.0f * std::numbers::pi_v<float> / 180.0f;
    // Launch speed for a range of 30 at 20 degrees: sqrt(294 / sin 40) is about 21.4 units a
    // second. Its level part is about 20.1, which gives a flight of about 1.49 s with a peak near
    // 2.7 units.
    const float s = std::sqrt(30.0f * 9.8f / std::sin(2.0f * theta));
    const double flight = 30.0 / (s * std::cos(theta));
    // The 0.25 s allows for a pause before the launch; the 0.1 s added further down is a margin
    // for the landing.
    world.runSeconds(0.25 + flight * 0.5);
    EXPECT_GT(shell->transform().position().y, 1.0f); // in the air half-way
    world.runSeconds(flight * 0.5 + 0.1);
    const Vector3 landed = shell->transform().position();
    EXPECT_NEAR(landed.z, 30.0f, 1.0f);
    EXPECT_NEAR(landed.y, 0.0f, 0.6f);
    world.runSeconds(1.0);
    EXPECT_EQ(shell->transform().position(), landed);
}

// A walker turns towards its way-point, walks at 10 units a second and takes the next one
// within 20 units, wrapping to the first after the last.
TEST_F(EnemyWeaponsTest, AWalkerHeadsForEachWayPointInTurnAndWrapsAround) {
    GameObject* a = object("A", "Untagged", {0, 0, 100});
    GameObject* b = object("B", "Untagged", {0, 0, 130});
    GameObject* w = object("Walker");
    w->addComponent<CharacterController>();
    auto* walker = w->addComponent<AIScript>();
    walker->waypoints = {a, b};
    // There is no ground in this world, so gravity would pull the walker down and spoil its
    // distances to the way-points.
    walker->gravity = 0.0f;
    world.runSeconds(3.0);
    EXPECT_NEAR(w->transform().position().z, 30.0f, 1.0f);
    EXPECT_EQ(walker->walkSpeed, 10);
    EXPECT_EQ(AIScript::currentTarget.get(), a);
    // After 9 s the walker is near z = 90. It came within 20 units of A at z = 80, about 8 s in,
    // and is still 40 from B.
    world.runSeconds(6.0);
    EXPECT_EQ(walker->waypointNo, 1) << "within 20 units of A";
    EXPECT_EQ(AIScript::currentTarget.get(), b);
    // B is taken at z = 110, about 11 s after the start.
    world.runSeconds(3.0);
    EXPECT_EQ(walker->waypointNo, 0) << "past the last it heads for the first again";
}

} // namespace kv::test
