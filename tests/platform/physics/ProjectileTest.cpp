/*
 * Tests bodies flagged as projectiles, using journal order, final positions and the physics
 * world's projectile count. Each scene gives a sphere a collider, a listener where messages
 * matter, and then a body through shot(), which turns gravity off so that the path stays straight.
 * The tests cover swept flight, ignored pairs and triggers, moves by transform, starts inside a
 * collider, impact on a free body and switching the flag off.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

namespace kv::test {
namespace {

using ProjectileTest = PhysicsFixture;

// Flags the body as a projectile and gives it a velocity directly, so its mass does not affect the
// launch speed. Call it after the collider is added, as the tests here do.
Rigidbody* shot(GameObject* o, Vector3 velocity, float mass = 1.0f) {
    Rigidbody* rb = o->addComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = false;
    rb->projectile = true;
    rb->setVelocity(velocity);
    return rb;
}

TEST_F(ProjectileTest, StopsAtAThinTargetAndBothSidesHearTheContactOnce) {
    struct Case {
        const char* what;
        float radius, speed;
    } cases[] = {
        {"missile at 80 units/s", 0.25f, 80.0f},
        {"bullet at 400 units/s", 0.05f, 400.0f},
        {"big rocket at 60 units/s", 2.0f, 60.0f},
    };
    // In one step of 0.02 s the shots cover 1.6, 8 and 1.2 units, far more than the target's
    // thickness of 0.1, so testing only the end positions could miss it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        PhysicsListener::collisions().clear();
        GameObject* target = listen(box("target", {0, 0, 30}, {4, 4, 0.1f}));
        GameObject* s = listen(sphere("shot", {0, 0, 0}, c.radius));
        Rigidbody* rb = shot(s, {0, 0, c.speed});
        // The slowest shot needs about half a second to arrive. The rest of the time shows that a
        // stopped shot reports no second contact.
        seconds(1.0);
        EXPECT_EQ(physics.projectileCount(), 1u);
        EXPECT_EQ(journal,
                  (std::vector<std::string>{"target contact shot", "shot contact target"}));
        // Cast as Bullet swept a fast body: with a sphere of 0.9 of its radius.
        EXPECT_NEAR(s->transform().position().z, 29.95f - 0.9f * c.radius, 0.01f);
        // For the missile the stop is at 29.95 - 0.225 = 29.725, and its whole speed is gone
        // there.
        EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f) << "stops at the target";
        ASSERT_EQ(PhysicsListener::collisions().size(), 2u);
        const Collision& onTarget = PhysicsListener::collisions()[0];
        EXPECT_EQ(onTarget.gameObject, s);
        EXPECT_EQ(onTarget.rigidbody, rb);
        ASSERT_EQ(onTarget.contacts.size(), 1u);
        EXPECT_NEAR(onTarget.contacts[0].point.z, 29.95f, 0.02f);
        EXPECT_NEAR(onTarget.contacts[0].point.x, 0.0f, 0.02f);
        EXPECT_NEAR(onTarget.contacts[0].normal.z, 1.0f, 1e-3f); // from the shot to the target
        EXPECT_EQ(onTarget.contacts[0].thisCollider, target->getComponent<Collider>());
        // Each side sees its own velocity minus the other's: 0 - 80 = -80 for the target, 80 - 0 =
        // 80 for the missile.
        EXPECT_NEAR(onTarget.relativeVelocity.z, -c.speed, 1e-3f);
        const Collision& onShot = PhysicsListener::collisions()[1];
        EXPECT_EQ(onShot.gameObject, target);
        EXPECT_EQ(onShot.rigidbody, nullptr);
        EXPECT_NEAR(onShot.contacts.at(0).normal.z, -1.0f, 1e-3f);
        EXPECT_NEAR(onShot.relativeVelocity.z, c.speed, 1e-3f);
        world.destroy(*target);
        world.destroy(*s);
        steps(1);
    }
    // The step after the last removal has also taken the shot out of the count.
    EXPECT_EQ(physics.projectileCount(), 0u);
}

TEST_F(ProjectileTest, PassesWhatItIgnoresAndMeetsTriggersOnItsWay) {
    GameObject* owner = listen(box("owner", {0, 0, 1}, {2, 2, 2}));
    GameObject* zone = listen(box("zone", {0, 0, 10}, {4, 4, 2}));
    zone->getComponent<Collider>()->isTrigger = true;
    GameObject* wall = listen(box("wall", {0, 0, 20}, {4, 4, 1}));
    GameObject* s = listen(sphere("shot", {0, 0, 0}, 0.2f));
    // The owner spans z 0 to 2 and the shot starts on its face, so without this the flight would
    // end at once.
    Physics::ignoreCollision(*s->getComponent<Collider>(), *owner->getComponent<Collider>());
    shot(s, {0, 0, 10});
    // The wall's face at 19.5 is reached after just under 2 s; the zone, from 9 to 11, is entered
    // and left on the way.
    seconds(3.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter shot", "shot enter zone",
                                                 "zone exit shot", "shot exit zone",
                                                 "wall contact shot", "shot contact wall"}));
    EXPECT_NEAR(s->transform().position().z, 19.5f - 0.9f * 0.2f, 0.01f);
    (void)wall;
}

TEST_F(ProjectileTest, AMoveByItsTransformIsAJumpThatTouchesWhereItLands) {
    // An enemy shot carried towards its target by its transform, as every body moved so: it
    // jumps over a thin wall between two of its places, and touches the wall it lands in.
    GameObject* wall = listen(box("wall", {0, 0, 5}, {4, 4, 0.2f}));
    GameObject* s = listen(sphere("shot", {0, 0, 0}, 0.25f));
    // No velocity, so only the transform moves it.
    shot(s, {});
    // Lets physics see the shot at the origin first, so that the next placement is a move and not
    // a start.
    steps(1);
    s->transform().setPosition({0, 0, 10});
    steps(1);
    EXPECT_TRUE(journal.empty());
    // The wall spans 4.9 to 5.1, so a sphere of radius 0.25 centred here overlaps it.
    s->transform().setPosition({0, 0, 5.1f});
    steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"wall contact shot", "shot contact wall"}));
    (void)wall;
}

TEST_F(ProjectileTest, MadeInsideSomethingTouchesItAtOnceAndPushesABodyItStrikes) {
    listen(box("bunker", {0, 0, 0}, {4, 4, 4}));
    GameObject* inside = listen(sphere("inside", {0, 0, 0}, 0.2f));
    // At rest there is no path to sweep, so the contact has to come from the overlap itself. The
    // second step must not repeat it.
    shot(inside, {});
    steps(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"bunker contact inside", "inside contact bunker"}));

    journal.clear();
    // At y = 20 this scene is clear of the bunker, whose top is at 2.
    GameObject* crate = listen(box("crate", {0, 20, 10}, {1, 1, 1}));
    Rigidbody* crateBody = body(crate, 1.0f);
    crateBody->useGravity = false;
    GameObject* s = listen(sphere("shot", {0, 20, 0}, 0.2f));
    shot(s, {0, 0, 50}, 1.0f);
    // The shot moves 1 unit a step and the crate's face is at 9.5, so the impact comes after about
    // ten steps. Momentum 1 * 50 shared by a mass of 2 gives 25.
    steps(15);
    EXPECT_EQ(journal, (std::vector<std::string>{"crate contact shot", "shot contact crate"}));
    // Equal masses, a plastic impact: both go on at half the speed.
    EXPECT_NEAR(crateBody->velocity().z, 25.0f, 0.5f);
}

TEST_F(ProjectileTest, ResistsOnlyWhileItIsOne) {
    // Rays find projectiles where they are; a projectile turned back into a plain body falls.
    GameObject* s = sphere("shot", {0, 5, 0}, 0.5f);
    Rigidbody* rb = shot(s, {});
    steps(1);
    RaycastHit hit;
    // The ray comes down from above onto the top of the sphere, at 5 + 0.5.
    ASSERT_TRUE(Physics::raycast({0, 20, 0}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.gameObject, s);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
    // Gravity acts on a projectile too once it is allowed: one second of fall is about 4.9.
    rb->useGravity = true;
    seconds(1.0);
    EXPECT_NEAR(s->transform().position().y, 5.0f - 0.5f * 9.81f, 0.25f);
    rb->projectile = false;
    // Clears the fall speed, so the further drop must come from gravity on what is now a plain
    // body.
    rb->setVelocity({});
    const float y = s->transform().position().y;
    steps(1);
    // The count follows the flag at the next step, with the body still alive.
    EXPECT_EQ(physics.projectileCount(), 0u);
    EXPECT_LT(s->transform().position().y, y);
}

} // namespace
} // namespace kv::test
