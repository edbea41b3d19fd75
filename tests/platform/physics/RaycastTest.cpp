/*
 * Checks ray and overlap queries against colliders placed at known distances, mostly along +z from
 * the origin, where the expected distance is the centre minus half the depth. Many tests change a
 * transform, a field or an enabled state and query again without running a step, because queries
 * must show the current scene and not that of the last step. Layer masks and the trigger setting
 * decide which colliders count.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"

namespace kv::test {
namespace {

using RaycastTest = PhysicsFixture;

TEST_F(RaycastTest, NearestHitOnTheMaskWithinTheDistance) {
    // Walls across the +z axis at z = 10, 20, 30, on layers 0, 8 and 9.
    box("near", {0, 0, 10}, {10, 10, 1});
    // The walls are 1 thick, so their near faces are at 9.5, 19.5 and 29.5.
    box("middle", {0, 0, 20}, {10, 10, 1})->setLayer(8);
    box("far", {0, 0, 30}, {10, 10, 1})->setLayer(9);
    struct Case {
        float maxDistance;
        int mask;
        const char* hit; // nullptr: no hit
        float distance;
    } cases[] = {
        {100, Physics::AllLayers, "near", 9.5f},
        {100, (1 << 8) | (1 << 9), "middle", 19.5f},
        {100, 1 << 9, "far", 29.5f},
        {9.4f, Physics::AllLayers, nullptr, 0}, // stops short of the first face
        {9.6f, Physics::AllLayers, "near", 9.5f},
        {25, 1 << 9, nullptr, 0},  // the far wall is out of reach
        {100, 1 << 3, nullptr, 0}, // nothing on layer 3
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max " << c.maxDistance << " mask " << c.mask);
        RaycastHit hit;
        bool found = Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance, c.mask);
        ASSERT_EQ(found, c.hit != nullptr);
        // On a miss the contents of hit are not looked at.
        if (!found)
            continue;
        EXPECT_EQ(hit.gameObject->name(), c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        // The ray starts at z = 0 with a unit direction, so the hit's z equals its distance.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
        // The normal points back towards the ray's start.
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
        EXPECT_EQ(hit.collider, hit.gameObject->getComponent<Collider>());
    }
}

TEST_F(RaycastTest, DefaultLayersLeaveOutIgnoreRaycastAndTriggersCanBeSkipped) {
    GameObject* zone = box("zone", {0, 0, 5}, {10, 10, 1});
    zone->getComponent<BoxCollider>()->isTrigger = true;
    GameObject* hidden = box("hidden", {0, 0, 8}, {10, 10, 1});
    // Layer 2 is Ignore Raycast, which the default mask leaves out.
    hidden->setLayer(2);
    box("wall", {0, 0, 12}, {10, 10, 1});
    RaycastHit hit;
    // With no mask or distance given, the trigger is hit, being nearest and allowed by the world's
    // initial setting.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject->name(), "zone");
    physics.queriesHitTriggers = false;
    // The trigger is now skipped and the hidden box is off the mask, so the ray goes on to the
    // wall.
    ASSERT_TRUE(Physics::raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
    EXPECT_EQ(hit.gameObject->name(), "wall");
    // The same ray with all layers allowed stops at the hidden box, before the wall.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers));
    EXPECT_EQ(hit.gameObject->name(), "hidden");

    // A query's own choice wins over the world's, either way.
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.gameObject->name(), "zone");
    physics.queriesHitTriggers = true;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject->name(), "wall");
}

TEST_F(RaycastTest, StaticColliderMovedByItsTransformIsHitWhereItIsNow) {
    GameObject* target = box("target", {0, 0, 10}, {2, 2, 2});
    // Lets physics take in the box at its first place, so that the move below has an old position
    // to replace.
    steps(2);
    target->transform().setPosition({20, 0, 10});
    RaycastHit hit;
    // No step has run since the move: the query itself must notice that the old place is empty.
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    ASSERT_TRUE(Physics::raycast({20, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
    // And a step later, still there (the step keeps it in step too).
    steps(1);
    EXPECT_TRUE(Physics::raycast({20, 0, 0}, {0, 0, 1}, hit, 100));
    // A child moved through its parent.
    GameObject* parent = GameObject::create("parent");
    // The world position is kept here, so the target stays at (20, 0, 10) and then rises by 50
    // with its parent.
    target->transform().setParent(&parent->transform());
    parent->transform().setPosition({0, 50, 0});
    ASSERT_TRUE(Physics::raycast({20, 50, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject, target);
}

TEST_F(RaycastTest, QueriesFollowEveryWayAColliderMovesOrChanges) {
    GameObject* grand = GameObject::create("grand");
    GameObject* parent = GameObject::create("parent");
    parent->transform().setParent(&grand->transform());
    GameObject* target = box("target", {0, 0, 10}, {2, 2, 2});
    target->transform().setParent(&parent->transform());
    steps(1);
    RaycastHit hit;
    // Gives -1 for a miss, so the checks for less than 0 below mean that nothing was hit.
    auto distanceAlong = [&](Vector3 from) {
        return Physics::raycast(from, {0, 0, 1}, hit, 100) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distanceAlong({0, 0, 0}), 9.0f, 1e-3f);
    // Scaled through a grandparent: moved and reshaped.
    grand->transform().setLocalScale({1, 1, 3});
    // A z scale of 3 takes the centre from 10 to 30 and the half depth from 1 to 3: 30 - 3 = 27.
    EXPECT_NEAR(distanceAlong({0, 0, 0}), 27.0f, 1e-3f);
    // A new parent that had moved before.
    GameObject* other = GameObject::create("other");
    other->transform().setPosition({40, 0, 0});
    // With false the local position (0, 0, 10) is kept instead of the world one. The target lands
    // at x = 40 and loses the old scale, so its face is at 9 again.
    target->transform().setParent(&other->transform(), false);
    EXPECT_NEAR(distanceAlong({40, 0, 0}), 9.0f, 1e-3f);
    EXPECT_LT(distanceAlong({0, 0, 0}), 0.0f);
    // A field of a collider that has been there for frames, changed in a later frame.
    steps(1);
    // The half depth becomes 4, which brings the face to 10 - 4 = 6.
    target->getComponent<BoxCollider>()->size = {2, 2, 8};
    EXPECT_NEAR(distanceAlong({40, 0, 0}), 6.0f, 1e-3f);
    // Moved, then destroyed before any query.
    other->transform().setPosition({60, 0, 0});
    // The target goes with its parent while its move has not yet been picked up by a query.
    // Flushing removes both without running a frame, and the next query must cope with the pending
    // change.
    world.destroy(*other);
    world.flushDestroyed();
    EXPECT_LT(distanceAlong({60, 0, 0}), 0.0f);
}

TEST_F(RaycastTest, AFieldWrittenBetweenTwoQueriesOfOneFrameShowsAtTheSecond) {
    // Written in code or by name (as scene files, template copies and scripts write), the
    // change is marked where it is made, so no query has to look at every collider.
    GameObject* target = box("target", {0, 0, 10}, {2, 2, 2});
    // The collider is already known to physics, so the writes below are changes and not first-time
    // setup.
    steps(2);
    RaycastHit hit;
    auto distance = [&] {
        return Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 9.0f, 1e-3f);
    auto* collider = target->getComponent<BoxCollider>();
    collider->size = {2, 2, 8};
    EXPECT_NEAR(distance(), 6.0f, 1e-3f);
    // Writes through the address from the type information, without naming the member. The centre
    // moves from 10 to 8, and with the half depth of 4 the face is at 4.
    const FieldInfo* field = collider->type().findField("center");
    ASSERT_NE(field, nullptr);
    *static_cast<Vector3*>(field->address(collider)) = {0, 0, -2};
    EXPECT_NEAR(distance(), 4.0f, 1e-3f);
    // The flag takes effect in the same frame: a query that ignores triggers no longer sees the
    // box.
    collider->isTrigger = true;
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::AllLayers,
                                  QueryTriggerInteraction::Ignore));
}

TEST_F(RaycastTest, HitOnABodyNamesTheColliderThatWasHit) {
    GameObject* tank = box("tank", {0, 0, 10}, {2, 2, 2});
    GameObject* turret = box("turret", {0, 3, 10}, {1, 1, 1});
    turret->transform().setParent(&tank->transform());
    // The turret has no body of its own, so its collider belongs to the tank's. A hit on it names
    // the turret as object but the tank's body as rigidbody.
    Rigidbody* rb = body(tank);
    rb->useGravity = false;
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 3, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject, turret);
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.gameObject, tank);
}

TEST_F(RaycastTest, DisabledAndInactiveCollidersAreNotHit) {
    GameObject* a = box("a", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    // No step runs in this test, so each switch must take effect at the very next query.
    a->getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    a->getComponent<BoxCollider>()->setEnabled(true);
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
    a->setActive(false);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
}

TEST_F(RaycastTest, OverlapSphereFindsEveryColliderInRange) {
    sphere("a", {0, 0, 0}, 0.5f);
    // The centre at 2.2 is out of reach of a 1.8 sphere, but the face is not: touching the shape
    // is enough.
    GameObject* b = box("b", {2.2f, 0, 0}, {1, 1, 1}); // face at 1.7
    sphere("c", {0, 5, 0}, 0.5f);
    b->setLayer(8);
    auto names = [](const std::vector<Collider*>& v) {
        std::vector<std::string> out;
        for (Collider* c : v)
            out.push_back(c->name());
        return out;
    };
    // The lists are compared in order, so the order of the results is checked as well as their
    // content.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.0f)), std::vector<std::string>{"a"});
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.8f)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 1.8f, 1 << 8)),
              std::vector<std::string>{"b"});
    // A radius of 10 also reaches c, whose nearest point is 4.5 away.
    EXPECT_EQ(names(Physics::overlapSphere({0, 0, 0}, 10.0f)),
              (std::vector<std::string>{"a", "b", "c"}));
}

} // namespace
} // namespace kv::test
