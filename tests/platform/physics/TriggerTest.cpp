/*
 * Checks which enter and exit messages triggers cause, by comparing the fixture's journal with
 * exact lists of lines. A test marks a collider as a trigger, passes the objects to be heard
 * through listen(), advances the simulation and compares. The order of the lines counts, and
 * clearing the journal keeps one phase's messages out of the next comparison.
 */
#include "PhysicsFixture.h"

namespace kv::test {
namespace {

using TriggerTest = PhysicsFixture;

// Hands back the object it was given so the call can sit inside listen(); the object must already
// have a Collider.
GameObject* asTrigger(GameObject* o) {
    o->getComponent<Collider>()->isTrigger = true;
    return o;
}

TEST_F(TriggerTest, EnterAndLeaveOncePerCrossing) {
    listen(asTrigger(box("zone", {0, 0, 10}, {4, 4, 2})));
    GameObject* ball = listen(sphere("ball", {0, 0, 0}, 0.5f));
    Rigidbody* rb = body(ball);
    rb->useGravity = false;
    // Two seconds at this speed take the ball from z 0 to z 20, past the zone centred at z 10.
    rb->setVelocity({0, 0, 10});
    seconds(2.0); // through and beyond
    const std::vector<std::string> crossing{"zone enter ball", "ball enter zone", "zone exit ball",
                                            "ball exit zone"};
    EXPECT_EQ(journal, crossing);
    journal.clear();
    rb->setVelocity({0, 0, -10}); // and back
    seconds(2.0);
    EXPECT_EQ(journal, crossing);
}

TEST_F(TriggerTest, BodyDestroyedInsideLeavesOnceAndIsNotHeardOfAgain) {
    listen(asTrigger(box("zone", {0, 0, 0}, {4, 4, 4})));
    GameObject* ball = listen(sphere("ball", {0, 0, 0}, 0.5f));
    body(ball)->useGravity = false;
    steps(3);
    ASSERT_EQ(journal, (std::vector<std::string>{"zone enter ball", "ball enter zone"}));
    journal.clear();
    // Only the zone is left to hear the exit, and the further steps would reveal a second one.
    world.destroy(*ball);
    steps(5);
    EXPECT_EQ(journal, std::vector<std::string>{"zone exit ball"});
}

TEST_F(TriggerTest, TriggerDestroyedOrDisabledAroundABodyTellsTheBody) {
    GameObject* area = listen(asTrigger(box("zone", {0, 0, 0}, {4, 4, 4})));
    GameObject* ball = listen(sphere("ball", {0, 0, 0}, 0.5f));
    body(ball)->useGravity = false;
    steps(2);
    journal.clear();
    // The exit is expected at once, before the next step, and the ball whose collider went off
    // hears nothing.
    ball->getComponent<Collider>()->setEnabled(false);
    EXPECT_EQ(journal, std::vector<std::string>{"zone exit ball"});
    ball->getComponent<Collider>()->setEnabled(true);
    steps(2);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"zone exit ball", "zone enter ball", "ball enter zone"}));
    journal.clear();
    world.destroy(*area);
    steps(2);
    EXPECT_EQ(journal, std::vector<std::string>{"ball exit zone"});
}

TEST_F(TriggerTest, ZoneMovedByItsTransformFindsCollidersMovedTheSameWay) {
    // A danger zone carried by its owner and a walker, neither with a body.
    GameObject* owner = GameObject::create("owner");
    GameObject* area = listen(asTrigger(sphere("zone", {0, 0, 0}, 3.0f)));
    area->transform().setParent(&owner->transform());
    listen(box("walker", {10, 0, 0}, {1, 2, 1}));
    steps(2);
    EXPECT_TRUE(journal.empty());
    // The zone now reaches from x 6 to x 12 and covers the walker at 10; before, it ended at x 3.
    owner->transform().setPosition({9, 0, 0});
    steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone enter walker", "walker enter zone"}));
    journal.clear();
    owner->transform().setPosition({0, 0, 0});
    steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone exit walker", "walker exit zone"}));
}

} // namespace
} // namespace kv::test
