/*
 * Runs small scenes in the fixture's world and compares the shared journal with the exact, ordered
 * list of contact messages. Objects get a collider and a listener, those that should move also get
 * a body, and the world then runs for a set time. Recorded collisions are stored in the same order
 * as the contact entries, so index 0 holds the first receiver's view.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

namespace kv::test {
namespace {

using ContactEventTest = PhysicsFixture;

TEST_F(ContactEventTest, FastSmallProjectilesHitAThinTargetWithContactPoints) {
    struct Case {
        const char* what;
        float radius, mass;
        ForceMode mode;
        float push; // along +z
    } cases[] = {
        {"missile at 80 units/s", 0.25f, 1.0f, ForceMode::VelocityChange, 80.0f},
        {"bullet, force 8000, mass 1", 0.05f, 1.0f, ForceMode::Force, 8000.0f},
        {"bullet, force 8000, mass 0.1", 0.05f, 0.1f, ForceMode::Force, 8000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        PhysicsListener::collisions().clear();
        GameObject* target = listen(box("target", {0, 0, 30}, {4, 4, 0.1f}));
        GameObject* shot = listen(sphere("shot", {0, 0, 0}, c.radius));
        Rigidbody* rb = body(shot, c.mass);
        rb->useGravity = false;
        // A force acts for one step of 0.02 s: 8000 on mass 1 gives 160 units/s, on mass 0.1 it
        // gives 1600. That is 32 units in a step, against a target 0.1 thick.
        rb->addForce({0, 0, c.push}, c.mode);
        seconds(1.0);
        EXPECT_EQ(journal,
                  (std::vector<std::string>{"target contact shot", "shot contact target"}));
        EXPECT_LT(shot->transform().position().z, 30.0f) << "passed through the target";
        ASSERT_EQ(PhysicsListener::collisions().size(), 2u);
        const Collision& onTarget = PhysicsListener::collisions()[0];
        EXPECT_EQ(onTarget.gameObject, shot);
        EXPECT_EQ(onTarget.rigidbody, rb);
        EXPECT_EQ(onTarget.collider, shot->getComponent<Collider>());
        ASSERT_FALSE(onTarget.contacts.empty());
        for (const ContactPoint& p : onTarget.contacts) {
            // The near face of the target is at 30 - 0.05 = 29.95.
            EXPECT_NEAR(p.point.z, 29.95f, 0.1f);
            EXPECT_NEAR(p.point.x, 0.0f, 0.2f);
            EXPECT_NEAR(p.normal.z, 1.0f, 1e-3f); // from the shot towards the target
            EXPECT_EQ(p.thisCollider, target->getComponent<Collider>());
        }
        EXPECT_LT(onTarget.relativeVelocity.z, -40.0f); // the target's view: the shot comes at it
        const Collision& onShot = PhysicsListener::collisions()[1];
        EXPECT_EQ(onShot.gameObject, target);
        // The target has a collider but no body, so the shot is told of no rigidbody.
        EXPECT_EQ(onShot.rigidbody, nullptr);
        EXPECT_NEAR(onShot.contacts.at(0).normal.z, -1.0f, 1e-3f);
        world.destroy(*target);
        world.destroy(*shot);
        // A frame runs after the removals, before the next case puts a new pair in the same
        // places.
        steps(1);
    }
}

TEST_F(ContactEventTest, EveryComponentOfBothObjectsHearsTheContactOnce) {
    GameObject* ground = listen(box("ground", {0, -0.5f, 0}, {20, 1, 20}));
    // With a second listener on the ground, its line appears twice in the journal while the
    // crate's appears once.
    ground->addComponent<PhysicsListener>();
    GameObject* crate = listen(box("crate", {0, 2, 0}, {1, 1, 1}));
    body(crate);
    // Long enough to fall and then lie still; resting contact must add no further entries.
    seconds(3.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"ground contact crate", "ground contact crate",
                                                 "crate contact ground"}));
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactEventTest, AnObjectDestroyedByOneContactHearsNoLaterOneButOthersStillSeeIt) {
    // A falling slab lands on two posts in the same step and removes itself on its first
    // contact; the second post still hears of it, the slab does not hear of the second post.
    listen(box("postA", {-2, 0, 0}, {1, 1, 1}));
    listen(box("postB", {2, 0, 0}, {1, 1, 1}));
    GameObject* slab = listen(box("slab", {0, 1.2f, 0}, {6, 0.2f, 1}));
    body(slab);
    // The listener writes its journal line before it calls this hook, so the slab's own contact
    // with postA is still recorded.
    slab->getComponent<PhysicsListener>()->onContact =
        [this](PhysicsListener& self, const Collision&) { world.destroy(self.gameObject()); };
    seconds(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"postA contact slab", "slab contact postA",
                                                 "postB contact slab"}));
}

TEST_F(ContactEventTest, IgnoredPairsNeitherCollideNorReport) {
    GameObject* ground = listen(box("ground", {0, -0.5f, 0}, {20, 1, 20}));
    GameObject* ghost = listen(box("ghost", {0, 2, 0}, {1, 1, 1}));
    body(ghost);
    Physics::ignoreCollision(*ghost->getComponent<Collider>(), *ground->getComponent<Collider>());
    // Asked with the two colliders swapped: the setting belongs to the pair, not to an order.
    EXPECT_TRUE(Physics::getIgnoreCollision(*ground->getComponent<Collider>(),
                                            *ghost->getComponent<Collider>()));
    seconds(1.0);
    EXPECT_TRUE(journal.empty());
    // One second of free fall from 2 ends near -2.9, well past the ground's underside at -1.
    EXPECT_LT(ghost->transform().position().y, -1.0f);

    // Restored while overlapping: the pair comes back and the body is pushed out.
    Physics::ignoreCollision(*ghost->getComponent<Collider>(), *ground->getComponent<Collider>(),
                             false);
    ghost->transform().setPosition({0, 0.3f, 0});
    // Drops the speed gained in the fall, which would carry the ghost on down. At y = 0.3 its
    // bottom is 0.2 below the surface, and it must come to rest at 0.5.
    ghost->getComponent<Rigidbody>()->setVelocity(Vector3::zero());
    seconds(1.0);
    EXPECT_EQ(journal, (std::vector<std::string>{"ground contact ghost", "ghost contact ground"}));
    EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);
}

} // namespace
} // namespace kv::test
