/*
 * Checks how bodies answer to explosions, forces, constraints, kinematic movement and resting
 * contact. Scenes are built from fixture shapes, and gravity is turned off where it would blur the
 * result. Some effects can be read back at once, while others need a step, so the place of steps()
 * in each test matters. Tables of cases share one world, and each case destroys its object and
 * runs a step before the next.
 */
#include "PhysicsFixture.h"

#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

namespace kv::test {
namespace {

using RigidbodyTest = PhysicsFixture;

Rigidbody* floating(GameObject* o) {
    Rigidbody* rb = o->addComponent<Rigidbody>();
    rb->useGravity = false;
    return rb;
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFromTheCentreFallingOffWithDistance) {
    struct Case {
        Vector3 at;
        float radius, upwards;
        Vector3 velocity; // after an impulse of 100 on a unit mass
    } cases[] = {
        {{3, 0, 0}, 10, 0, {75, 0, 0}},            // nearest bound point 2.5 away: 1 - 2.5 / 10
        {{0, 0, -5.5f}, 10, 0, {0, 0, -50}},       // 5 away
        {{12, 0, 0}, 10, 0, {0, 0, 0}},            // out of reach
        {{30, 0, 0}, 0, 0, {100, 0, 0}},           // no radius: full strength anywhere
        {{3, 0, 0}, 10, 4, Vector3{3, 4, 0} * 15}, // seen from 4 below: lifted (75 along (3,4)/5)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << "," << c.at.y << "," << c.at.z
                                        << " radius " << c.radius << " up " << c.upwards);
        GameObject* o = sphere("crate", c.at, 0.5f);
        Rigidbody* rb = floating(o);
        // Strength falls off linearly with the distance from the centre to the nearest bound
        // point: 5.5 - 0.5 = 5 gives 100 * (1 - 5 / 10) = 50. The upwards value changes only the
        // direction: in the last case the push is still 75, but it runs from (0, -4, 0) along (3,
        // 4) / 5, giving 45 and 60.
        rb->addExplosionForce(100, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
        // Read with no step in between: an impulse changes the velocity at once.
        Vector3 v = rb->velocity();
        EXPECT_NEAR(v.x, c.velocity.x, 1e-2f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-2f);
        EXPECT_NEAR(v.z, c.velocity.z, 1e-2f);
        world.destroy(*o);
        steps(1);
    }
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRules) {
    struct Case {
        ForceMode mode;
        float expected; // velocity after one step, push 10 on mass 2, fixed step 0.02
    } cases[] = {
        {ForceMode::Force, 10 * 0.02f / 2},
        {ForceMode::Acceleration, 10 * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10},
    };
    for (const Case& c : cases) {
        GameObject* o = sphere("ball", {0, 0, 0}, 0.5f);
        Rigidbody* rb = floating(o);
        // Set before the push, since Force and Impulse divide by it.
        rb->mass = 2;
        rb->addForce({10, 0, 0}, c.mode);
        // Force and Acceleration act over the step's 0.02 s and give 0.1 and 0.2; Impulse gives 5
        // and VelocityChange 10, whatever the step length.
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        world.destroy(*o);
        steps(1);
    }
}

TEST_F(RigidbodyTest, FrozenRotationStaysFrozenUnderTorqueAndContacts) {
    box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* rig = box("rig", {0, 1, 0}, {1, 1, 1});
    Rigidbody* rb = body(rig);
    rb->constraints = RigidbodyConstraints::FreezeRotation;
    for (int i = 0; i < 50; ++i) {
        // Applied again in each pass because a force lasts for one step.
        rb->addTorque({300, 500, -200});
        rb->addForce({50, 0, 0}); // slides with friction, which would tip it over
        steps(1);
    }
    // Compared exactly: even a tiny turn let through by the solver would add up over 50 steps.
    EXPECT_EQ(Quaternion::angle(rig->transform().rotation(), Quaternion::identity()), 0.0f);
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());

    // Freezing one axis keeps the others free.
    rb->constraints = RigidbodyConstraints::FreezeRotationY;
    // The frozen axis drops the value as soon as it is set, with no step needed.
    rb->setAngularVelocity({0, 3, 0});
    EXPECT_EQ(rb->angularVelocity(), Vector3::zero());
    rb->useGravity = false;
    // Lifted clear of the ground so that friction cannot slow the spin about z.
    rig->transform().setPosition({0, 5, 0});
    rb->addTorque({0, 0, 50}, ForceMode::VelocityChange);
    steps(5);
    EXPECT_NEAR(rb->angularVelocity().z, 50.0f, 1.0f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, FrozenPositionGravityAndKinematic) {
    Rigidbody* held = body(sphere("held", {0, 10, 0}, 0.5f));
    // Only y is frozen, so gravity is on but cannot move the sphere down.
    held->constraints = RigidbodyConstraints::FreezePositionY;
    Rigidbody* floater = floating(sphere("floater", {5, 10, 0}, 0.5f));
    Rigidbody* falling = body(sphere("falling", {10, 10, 0}, 0.5f));
    Rigidbody* carried = body(sphere("carried", {15, 10, 0}, 0.5f));
    // Kinematic bodies do not fall, although gravity is left on.
    carried->isKinematic = true;
    seconds(1.0);
    EXPECT_FLOAT_EQ(held->transform().position().y, 10.0f);
    EXPECT_FLOAT_EQ(floater->transform().position().y, 10.0f);
    EXPECT_NEAR(falling->transform().position().y, 10.0f - 0.5f * 9.81f, 0.2f);
    EXPECT_FLOAT_EQ(carried->transform().position().y, 10.0f);
    // The game moves the kinematic body by its transform; it pushes a dynamic one aside.
    floater->transform().setPosition({15, 10, 1.2f});
    for (int i = 0; i < 25; ++i) {
        carried->transform().translate({0, 0, 0.04f});
        steps(1);
    }
    // The carried sphere travels 25 * 0.04 = 1, so the two can only be clear of each other if the
    // floater is at 2 or beyond.
    EXPECT_GT(floater->transform().position().z, 2.0f);
    // The push does not act back on the kinematic body, which ends exactly where its transform
    // took it.
    EXPECT_NEAR(carried->transform().position().z, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, BodiesComeToRestOnTheGround) {
    GameObject* flat = GameObject::create("plane");
    flat->transform().setPosition({0, -2, 0});
    // Left without heights it acts as a flat plane at the object's own height, so the sphere rests
    // at -2 + 0.5 = -1.5.
    flat->addComponent<TerrainCollider>();
    GameObject* hills = GameObject::create("field");
    hills->transform().setPosition({100, 0, 0});
    auto* field = hills->addComponent<TerrainCollider>();
    field->resolution = 3;
    // Three samples a side make nine heights, given as fractions of the vertical size: 0.5 * 10 =
    // 5, so the sphere rests at 5.5.
    field->heights.assign(9, 0.5f);
    field->size = {20, 10, 20};
    Rigidbody* a = body(sphere("a", {0, 3, 0}, 0.5f));
    Rigidbody* b = body(sphere("b", {110, 8, 10}, 0.5f));
    seconds(3.0);
    EXPECT_NEAR(a->transform().position().y, -1.5f, 0.05f);
    EXPECT_NEAR(b->transform().position().y, 5.5f, 0.05f);
    RaycastHit hit;
    // Cast away from the sphere so that the ray meets the terrain itself, at height 5.
    ASSERT_TRUE(Physics::raycast({101, 20, 1}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.collider, field);
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
}

} // namespace
} // namespace kv::test
