/*
 * Tests the bystanders of the fight: civilians in a bomber's danger zone, a friendly tank on its
 * route, mines, and the tether between a carrier and its load. The fixture builds objects from a
 * few components each, and the tests move them, run frames and look at static flags, the log and
 * what is left in the world. Blows to the tank are handed straight to its collision handler, while
 * zones and mines depend on overlaps found by the physics. Tests that expect a verdict or a count
 * of killed friends first create a mission controller.
 */
#include "game/GameWorldFixture.h"

#include "game/OneBomber_is_Dead.h"
#include "opponents/CheckEffectedCrowd.h"
#include "opponents/CrowdAI.h"
#include "opponents/CylenderLookat.h"
#include "opponents/EnemyShooting.h"
#include "opponents/FreindTankAI.h"
#include "opponents/MinesAI.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Find.h"
#include "platform/ui/Image.h"

namespace kv::test {
namespace {

class CrowdTest : public GameWorldFixture {
protected:
    CrowdTest() {
        // A fixed seed makes anything drawn at random come out the same in every run.
        Random::initState(7);
        // Made as an asset and not placed in the scene, so finding an object called Blast proves
        // that a copy was spawned.
        effect = GameObject::createAsset("Blast");
    }

    // A bomber's danger zone: a trigger box of 10 units around `position`.
    CheckEffectedCrowd* zone(Vector3 position) {
        GameObject* z = object("Zone", position);
        auto* box = z->addComponent<BoxCollider>();
        box->size = {10, 10, 10};
        box->isTrigger = true;
        return z->addComponent<CheckEffectedCrowd>();
    }
    // A standing civilian (no patrol) with a collider but no body, as in the scenes.
    CrowdAI* civilian(const std::string& name, Vector3 position) {
        GameObject* c = object(name, position, "Crowd");
        c->addComponent<BoxCollider>()->size = {1, 2, 1};
        auto* mesh = c->addComponent<MeshRenderer>();
        // Starts plain, so that a red material can only come from the civilian being marked.
        mesh->setSharedMaterial(plain);
        auto* crowd = c->addComponent<CrowdAI>();
        crowd->MuscleSkinnedMesh = mesh;
        crowd->MaterialRed = red;
        crowd->Effect = Template(effect);
        return crowd;
    }
    // Looks at the material now in use, because marking swaps the whole material instead of
    // recolouring it.
    static bool isRed(const CrowdAI& c) {
        return c.getComponent<MeshRenderer>()->sharedMaterial()->color == Color::red();
    }

    std::shared_ptr<Material> plain = std::make_shared<Material>();
    std::shared_ptr<Material> red = [] {
        auto m = std::make_shared<Material>();
        m->color = Color::red();
        return m;
    }();
    GameObject* effect = nullptr;
};

TEST_F(CrowdTest, TwoEnterOneLeavesThenTheBomberDiesWithTheOneInside) {
    missionController();
    CheckEffectedCrowd* danger = zone({0, 0, 0});
    CrowdAI* stays = civilian("Stays", {1, 0, 0});
    CrowdAI* leaves = civilian("Leaves", {-1, 0, 0});
    // The overlap has to be found before the civilians are registered and marked.
    frames(2);
    ASSERT_EQ(danger->Crowd_Array.size(), 2u);
    EXPECT_TRUE(isRed(*stays));
    EXPECT_TRUE(isRed(*leaves));

    // The zone reaches 5 units from its centre, so 40 is well outside. Leaving has to undo both
    // the registration and the colour.
    leaves->transform().setPosition({40, 0, 0});
    frames(2);
    EXPECT_TRUE(stays->Registered);
    EXPECT_TRUE(isRed(*stays));
    EXPECT_FALSE(leaves->Registered);
    EXPECT_FALSE(isRed(*leaves));
    ASSERT_EQ(danger->Crowd_Array.size(), 1u);

    // Taken before the blast, since the civilian may not be reached through its pointer
    // afterwards.
    Ref<GameObject> victim(&stays->gameObject());
    // Called directly in place of a dying bomber. One civilian inside is enough to lose the
    // mission, and he dies too.
    danger->CheckCount();
    frames(1);
    EXPECT_TRUE(GameManager::GameOver);
    EXPECT_FALSE(GameManager::LevelCleared);
    EXPECT_TRUE(logged("Here"));
    EXPECT_TRUE(logged("0"));
    EXPECT_FALSE(victim);
    EXPECT_TRUE(Find::objectNamed("Blast")) << "the civilian's blast is created where he stood";
    EXPECT_TRUE(Find::objectNamed("Leaves"));
}

TEST_F(CrowdTest, ThreeBombersWithEmptyZonesRaiseTheNotificationTwiceThenWin) {
    GameManager* gm = missionController();
    gm->BomberCount = 3;
    int raised = 0;
    EventConnection listening(OneBomber_is_Dead_Event, [&] { ++raised; });
    // 50 units apart with boxes 10 wide, so the zones cannot touch one another.
    CheckEffectedCrowd* zones[] = {zone({0, 0, 0}), zone({50, 0, 0}), zone({100, 0, 0})};
    frames(1); // the controller starts and resets the run values
    zones[0]->CheckCount();
    zones[1]->CheckCount();
    // The count goes 3, 2, 1 with one notification for each step. The third zone finds no bomber
    // left after it, so it wins the mission instead of notifying.
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(gm->BomberCount, 1);
    EXPECT_FALSE(GameManager::LevelCleared);
    zones[2]->CheckCount();
    EXPECT_TRUE(GameManager::LevelCleared);
    EXPECT_FALSE(GameManager::GameOver);
    EXPECT_EQ(raised, 2);
}

TEST_F(CrowdTest, ZoneWithoutGameManagerTellsAndDecidesNothingButTheBlastStillKills) {
    CheckEffectedCrowd* empty = zone({50, 0, 0});
    CheckEffectedCrowd* danger = zone({0, 0, 0});
    civilian("Inside", {0, 0, 0});
    frames(2);
    // No mission controller exists in this test, so neither the empty zone nor the occupied one
    // can pass a verdict.
    empty->CheckCount();
    danger->CheckCount();
    frames(1);
    // Both zones carry the name Zone, so the same line is expected twice.
    EXPECT_EQ(log->count("[CheckEffectedCrowd] No GameManager for the verdict of Zone"), 2);
    EXPECT_FALSE(Find::objectNamed("Inside"));
}

TEST_F(CrowdTest, CivilianWalksItsPointsInOrderAndTurnsTowardsThem) {
    CrowdAI* walker = civilian("Walker", {});
    // With random off the points are taken in the order of the list.
    walker->random = false;
    walker->moveSpeed = 5.0f;
    walker->Rotationspeed = 1.0f;
    walker->patrol = {object("A", {0, 0, 0}), object("B", {0, 0, 5})};
    frames(1); // placed on point 0, which it stands on: off to point 1
    EXPECT_EQ(walker->Currentpoint, 1);
    // The frame that picks point 1 also takes the first step towards it: 5 units a second make 0.1
    // in a frame of 0.02 s.
    EXPECT_NEAR(walker->transform().position().z, 0.1f, 1e-5f);
    float furthest = 0.0f;
    int walked = 0;
    // The limit of 100 ends the loop if the walker never arrives, so the test fails instead of
    // hanging.
    for (; walker->Currentpoint == 1 && walked < 100; ++walked) {
        frames(1);
        furthest = std::max(furthest, walker->transform().position().z);
    }
    // One step was taken before the loop. Another 49 bring the walker from 0.1 to 5.0, and in the
    // 50th frame it turns to point 0.
    EXPECT_EQ(walked, 50) << "5 units at 0.1 per frame, then the turn on the point";
    EXPECT_NEAR(furthest, 5.0f, 1e-5f);
    EXPECT_EQ(walker->Currentpoint, 0) << "past the last point the walk starts over";
    // The frame of the turn is already a step back, as at the start.
    EXPECT_LT(walker->transform().position().z, 5.0f);
}

class FriendTankTest : public CrowdTest {
protected:
    FreindTankAI* tank() {
        GameObject* t = object("FriendTank", {}, "Friend");
        auto* ai = t->addComponent<FreindTankAI>();
        ai->MyDestroyEffect = Template(effect);
        ai->MyHealthBar = object("Bar")->addComponent<Image>();
        return ai;
    }
    // An enemy gunner in the fight (it has nothing to aim at here).
    static GameObject* gunner() {
        GameObject* g = object("Gunner", {50, 0, 50}, "Human");
        // Its being in the fight is what matters: the tank stays halted only while an attacker is
        // left.
        g->addComponent<EnemyShooting>();
        return g;
    }
    // Calls the handler directly with a freshly tagged shot, so neither a flight nor colliders are
    // needed. Only the tag and the object reach the tank.
    static void hitBy(FreindTankAI& tank, const std::string& tag) {
        GameObject* shot = GameObject::create("Shot");
        shot->setTag(tag);
        Collision c;
        c.gameObject = shot;
        tank.onCollisionEnter(c);
    }
};

TEST_F(FriendTankTest, DrivesItsRouteHaltsUnderFireAndParksAtTheLastPoint) {
    FreindTankAI* ai = tank();
    ai->moveSpeed = 10.0f;
    ai->patrol = {object("P0", {0, 0, 0}), object("P1", {0, 0, 10}), object("P2", {10, 0, 10})};
    // Without an attacker the halt below would be lifted again and the tank would drive on.
    gunner();
    frames(1);
    seconds(0.5);
    // 10 units a second for half a second make 5. The tolerance has room for the extra frame
    // before it, which is 0.2 units.
    EXPECT_NEAR(ai->transform().position().z, 5.0f, 0.25f);
    EXPECT_NEAR(ai->transform().forward().z, 1.0f, 1e-3f) << "faces the point it drives to";

    hitBy(*ai, "BulletEnemy");
    // The flag is static, so it belongs to the class and not to this one tank.
    EXPECT_TRUE(FreindTankAI::stop);
    const Vector3 halted = ai->transform().position();
    seconds(1.0);
    EXPECT_EQ(ai->transform().position(), halted);

    FreindTankAI::stop = false; // a gunner was destroyed
    // About 15 units remain, or 1.5 s of driving. The rest of the time shows that the tank parks
    // on the last point and does not start over like the civilians.
    seconds(4.0);
    EXPECT_EQ(ai->Currentpoint, 2);
    EXPECT_EQ(ai->transform().position(), Vector3(10, 0, 10));
}

TEST_F(FriendTankTest, ABulletLandingAfterTheLastGunnerDiedDoesNotHaltTheTankForGood) {
    FreindTankAI* ai = tank();
    ai->moveSpeed = 10.0f;
    ai->patrol = {object("P0", {0, 0, 0}), object("P1", {0, 0, 20})};
    GameObject* first = gunner();
    GameObject* last = gunner();
    gunner()->setActive(false); // switched off: no attacker
    frames(1);
    hitBy(*ai, "BulletEnemy");
    World::current()->destroy(*first); // as EnemyAI destroys a gunner: the tank may move again
    FreindTankAI::stop = false;
    frames(1);
    hitBy(*ai, "BulletEnemy"); // the other gunner still fires: halted
    seconds(0.5);
    // The switched-off gunner must not count, but the last active one does, so the halt holds.
    EXPECT_TRUE(FreindTankAI::stop);
    const float halted = ai->transform().position().z;

    World::current()->destroy(*last);
    FreindTankAI::stop = false;
    hitBy(*ai, "BulletEnemy"); // its bullet was still in flight
    // The bullet still halts the tank at once; the halt is lifted in the frames after it, when no
    // attacker is found.
    EXPECT_TRUE(FreindTankAI::stop);
    seconds(0.5);
    EXPECT_FALSE(FreindTankAI::stop) << "no attacker is left";
    // Half a second allows 5 units; asking for more than 3 leaves room for the frames spent
    // halted.
    EXPECT_GT(ai->transform().position().z, halted + 3.0f);
}

TEST_F(FriendTankTest, LosesHealthPerBulletAboveTheFloorAndTheNextBulletDestroysIt) {
    missionController();
    FreindTankAI* ai = tank();
    ai->Health_bullet = 0.25f;
    Ref<GameObject> wreck(&ai->gameObject());
    Ref<Image> bar = ai->MyHealthBar;
    frames(1);
    // 4 x 0.25 takes the health from 1 to exactly 0, and 0.25 has no rounding error in binary.
    for (int i = 0; i < 4; ++i)
        hitBy(*ai, "BulletEnemy");
    EXPECT_FLOAT_EQ(ai->TotalHealth, 0.0f);
    frames(1);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.0f);
    // Reaching 0 does not destroy the tank. That takes one more bullet, the fifth, which finds no
    // health left to take.
    EXPECT_FALSE(FreindTankAI::StaticDestroyed);
    hitBy(*ai, "BulletEnemy");
    EXPECT_TRUE(FreindTankAI::StaticDestroyed);
    EXPECT_EQ(GameManager::friendKilled, 1);
    frames(1);
    // The wreck is gone and its blast stands once the frame has ended.
    EXPECT_FALSE(wreck);
    EXPECT_TRUE(Find::objectNamed("Blast"));
}

TEST_F(FriendTankTest, AGrenadeDestroysItAtFullHealthAndOtherTagsDoNothing) {
    missionController();
    FreindTankAI* ai = tank();
    frames(1);
    hitBy(*ai, "Bullet");
    hitBy(*ai, "RPG");
    // Neither tag costs health or halts the tank; it reacts to the enemy's own tags.
    EXPECT_FLOAT_EQ(ai->TotalHealth, 1.0f);
    EXPECT_FALSE(FreindTankAI::stop);
    hitBy(*ai, "Grenad");
    hitBy(*ai, "Grenad"); // the same frame: counted once
    EXPECT_TRUE(ai->Destroyed);
    // Still 1 after two grenades: the first marks the tank destroyed, and the second finds it so.
    EXPECT_EQ(GameManager::friendKilled, 1);
}

TEST_F(CrowdTest, MineStaysOnTheGroundAndGoesOffUnderAnythingElse) {
    GameObject* mine = object("Mine", {0, 0, 0});
    auto* box = mine->addComponent<BoxCollider>();
    box->size = {1, 1, 1};
    box->isTrigger = true;
    mine->addComponent<MinesAI>()->MyDestroyEffect = Template(effect);
    // The ground's top lies at -0.5 + 0.5 = 0, while the mine's box reaches down to -0.5. They
    // overlap from the start, so it is the Scene tag that keeps the mine quiet and not a lack of
    // contact.
    object("Ground", {0, -0.5f, 0}, "Scene")->addComponent<BoxCollider>()->size = {20, 1, 20};
    Ref<GameObject> armed(mine);
    frames(3);
    ASSERT_TRUE(armed) << "the ground it lies on never sets it off";

    // Set on the mine itself and tagged differently from the ground, so the next frames find an
    // overlap that counts.
    object("Truck", {0, 0, 0}, "Tank")->addComponent<BoxCollider>()->size = {1, 1, 1};
    frames(2);
    EXPECT_FALSE(armed);
    EXPECT_TRUE(logged("Tank"));
    EXPECT_TRUE(Find::objectNamed("Blast"));
}

TEST_F(CrowdTest, TetherSpansCarrierAndTargetAndReleasesTheHungTargetWhenTheCarrierDies) {
    GameObject* carrier = object("Carrier", {0, 20, 0});
    GameObject* end = object("End", {0, 20, 8});
    GameObject* hung = object("Hung", {0, 12, 8});
    auto* hungBox = hung->addComponent<BoxCollider>();
    GameObject* line = object("Tether");
    auto* tether = line->addComponent<CylenderLookat>();
    tether->parentPos = carrier;
    tether->Target = end;
    tether->Tank = hung;
    frames(1);
    // While it hangs, the load has its collider switched off.
    EXPECT_FALSE(hungBox->enabled());
    // From (0, 20, 0) to (0, 20, 8) is 8 units. The same number becomes the z scale below, which
    // stretches the line from the carrier to the far end.
    EXPECT_FLOAT_EQ(tether->dist, 8.0f);
    EXPECT_EQ(line->transform().position(), Vector3(0, 20, 0));
    EXPECT_EQ(line->transform().localScale(), Vector3(0.1f, 0.1f, 8.0f));
    EXPECT_NEAR(line->transform().forward().z, 1.0f, 1e-4f);

    // Both objects are to be destroyed by the tether, so they are followed through Refs.
    Ref<GameObject> farEnd(end), tetherRef(line);
    world.destroy(*carrier);
    frames(1); // the carrier is gone at the end of this frame
    EXPECT_FALSE(hungBox->enabled());
    frames(1);
    // In the first frame after the carrier is gone the tether gives the load its collider back,
    // then takes the far end and itself out of the world.
    EXPECT_TRUE(hungBox->enabled());
    EXPECT_TRUE(logged("null"));
    EXPECT_FALSE(farEnd);
    EXPECT_FALSE(tetherRef);
}

} // namespace
} // namespace kv::test
