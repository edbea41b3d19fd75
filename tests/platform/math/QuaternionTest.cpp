/*
 * Checks how quaternions are built, combined, interpolated and turned back into angles. Since q
 * and -q stand for the same rotation, most comparisons look at rotated vectors and not at the four
 * components. The cases concentrate on spots where a formula loses its footing: pitch near 90
 * degrees, opposite directions, a zero direction, and the short way across 0 degrees.
 */
#include "platform/math/Quaternion.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::near;
using test::sameRotation;

TEST(QuaternionTest, EulerAxesAndOrder) {
    // These three lines fix the signs: positive yaw turns forward to the right, positive pitch
    // tips it down, and positive roll lifts right upwards.
    EXPECT_TRUE(near(Quaternion::euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(near(Quaternion::euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(near(Quaternion::euler(0, 0, 90) * Vector3::right(), Vector3::up()));
    // z first, then x, then y (world axes).
    EXPECT_TRUE(near(Quaternion::euler(90, 90, 0) * Vector3::right(), Vector3::back()));
    const Quaternion q = Quaternion::euler(30, 50, 70);
    // A product applies its right factor first, so the z rotation, which comes first, is written
    // last.
    EXPECT_TRUE(sameRotation(q, Quaternion::euler(0, 50, 0) * Quaternion::euler(30, 0, 0) *
                                    Quaternion::euler(0, 0, 70)));
    EXPECT_TRUE(sameRotation(Quaternion::euler(Vector3{30, 50, 70}), q));
}

TEST(QuaternionTest, EulerRoundTrip) {
    // The list holds negative angles, angles beyond a full turn, pitches past 90 degrees, and
    // pitches at or close to the lock at 90 and -90.
    const Vector3 angles[] = {
        {0, 0, 0},           {10, 20, 30},    {-10, -20, -30}, {45, 0, 0},    {120, 0, 0},
        {-120, 30, 0},       {200, 10, 20},   {270, 0, 15},    {0, 540, 0},   {30, 180, 180},
        {359, 359, 359},     {89.9f, 30, 40}, {90, 30, 40},    {-90, 30, 40}, {89.999f, 10, 10},
        {-89.99f, 200, -50}, {90.01f, 0, 0},  {0, 0, 0.001f},
    };
    for (Vector3 e : angles) {
        const Quaternion q = Quaternion::euler(e);
        const Vector3 r = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(r[i], 0.0f) << e.x << " " << e.y << " " << e.z;
            // 360 itself is excluded, which matters for tiny negative angles that could round up
            // to it when wrapped.
            EXPECT_LT(r[i], 360.0f) << e.x << " " << e.y << " " << e.z;
        }
        // Near the lock the angles are not unique: compare what they do.
        EXPECT_TRUE(sameRotation(Quaternion::euler(r), q, 2e-5f))
            << e.x << " " << e.y << " " << e.z;
    }
    // Where the angles are unique, they come back as given (wrapped to [0, 360)).
    const struct {
        // A pitch of 120 comes back as (60, 180, 180), which is the same rotation with a pitch
        // below 90. Likewise -10 returns as 350, and 540 as 540 - 360 = 180.
        Vector3 in, out;
    } exact[] = {{{10, 20, 30}, {10, 20, 30}},
                 {{-10, -20, -30}, {350, 340, 330}},
                 {{120, 0, 0}, {60, 180, 180}},
                 {{0, 540, 0}, {0, 180, 0}}};
    for (const auto& c : exact) {
        EXPECT_TRUE(near(Quaternion::euler(c.in).eulerAngles(), c.out, 1e-3f)) << c.in.x;
    }
}

TEST(QuaternionTest, LookRotation) {
    // The zero vector can serve as a marker because a real expected up has length 1.
    const Vector3 none{0, 0, 0}; // no expectation for the rotated up beyond validity
    const struct {
        // Where up is not parallel to forward, expectedUp is up without its share along forward.
        // For (1, 1, 1) that is (0, 1, 0) - (1/3, 1/3, 1/3), which points along (-1, 2, -1).
        Vector3 forward, up, expectedUp;
    } cases[] = {
        {Vector3::forward(), Vector3::up(), Vector3::up()},
        {Vector3::right(), Vector3::up(), Vector3::up()},
        {Vector3::back(), Vector3::up(), Vector3::up()},
        {{1, 1, 1}, Vector3::up(), Vector3{-1, 2, -1}.normalized()},
        {Vector3::forward(), Vector3::right(), Vector3::right()},
        {{0, 5, 0}, Vector3::up(), Vector3::back()},          // straight up: pitched up
        {Vector3::down(), Vector3::up(), Vector3::forward()}, // straight down: pitched down
        {Vector3::back(), Vector3::forward(), none},
        {{0, 1e-7f, 1}, {0, 1, 1e-7f}, Vector3::up()},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
        // A quaternion has to have length 1 to be a pure rotation; a wrong length would also scale
        // the vectors it turns.
        EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(near(q * Vector3::forward(), c.forward.normalized()));
        // Holds for every row, including the one without an expected up: the rotated up must stay
        // at right angles to the view direction.
        EXPECT_NEAR(Vector3::dot(q * Vector3::up(), c.forward.normalized()), 0.0f, 1e-5f);
        if (c.expectedUp != none) {
            EXPECT_TRUE(near(q * Vector3::up(), c.expectedUp));
        }
    }
    // A zero vector has no direction to look in, so the identity is expected.
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity()));
    EXPECT_TRUE(
        sameRotation(Quaternion::lookRotation(Vector3::right()), Quaternion::euler(0, 90, 0)));
}

TEST(QuaternionTest, FromToRotation) {
    const struct {
        // The inputs need not have unit length. Opposite pairs are the hard rows: their cross
        // product is zero and gives no axis, and the last two rows come close to that case.
        Vector3 from, to;
    } cases[] = {{Vector3::forward(), Vector3::right()},
                 {Vector3::forward(), Vector3::back()},
                 {Vector3::up(), Vector3::down()},
                 {{1, 2, 3}, {1, 2, 3}},
                 {{1, 2, 3}, {-2, 0.5f, 4}},
                 {{0, 0, 2}, {0, 0, -3}},
                 {Vector3::forward(), {1e-3f, 0, -1}},
                 {{1, 2, 3}, {-1, -2, -3.001f}}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        // Only the direction reached is checked, because for opposite vectors any axis at right
        // angles to them is a valid answer.
        EXPECT_TRUE(near(q * c.from.normalized(), c.to.normalized()));
    }
}

TEST(QuaternionTest, AngleAxisComposition) {
    const Quaternion yaw = Quaternion::angleAxis(90, Vector3::up());
    const Quaternion pitch = Quaternion::angleAxis(90, Vector3::right());
    EXPECT_TRUE(sameRotation(yaw, Quaternion::euler(0, 90, 0)));
    for (Vector3 v : {Vector3::forward(), Vector3::right(), Vector3{1, 2, 3}}) {
        EXPECT_TRUE(near((yaw * pitch) * v, yaw * (pitch * v)));
    }
    // The pitch acts first and takes forward to down, which the yaw then leaves in place. In the
    // swapped product below, the yaw takes forward to right, the axis of the pitch, so it stays
    // there.
    EXPECT_TRUE(near((yaw * pitch) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(near((pitch * yaw) * Vector3::forward(), Vector3::right()));
    // Turns about one axis add up: 30 + 60 = 90 degrees.
    EXPECT_TRUE(
        Quaternion::angleAxis(30, Vector3::up()) * Quaternion::angleAxis(60, Vector3::up()) == yaw);
    EXPECT_TRUE(Quaternion::inverse(yaw) * yaw == Quaternion::identity());

    float angle = 0;
    Vector3 axis;
    // The axis goes in with a length other than 1 and is expected back normalized.
    Quaternion::angleAxis(70, {1, 2, 3}).toAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 70.0f, 1e-3f);
    EXPECT_TRUE(near(axis, Vector3{1, 2, 3}.normalized()));
}

TEST(QuaternionTest, SlerpMidpointAndShortestPath) {
    const Quaternion id = Quaternion::identity();
    const Quaternion yaw90 = Quaternion::angleAxis(90, Vector3::up());
    EXPECT_TRUE(
        sameRotation(Quaternion::slerp(id, yaw90, 0.5f), Quaternion::angleAxis(45, Vector3::up())));
    EXPECT_TRUE(sameRotation(Quaternion::slerp(id, yaw90, 2.0f), yaw90)); // clamped

    // 10 and 350 degrees are 20 apart the short way, through 0.
    const Quaternion a = Quaternion::angleAxis(10, Vector3::up());
    const Quaternion b = Quaternion::angleAxis(350, Vector3::up());
    // The same rotation as b with all signs flipped. Exactly one of the two has a negative dot
    // product with a, so interpolation that ignored the sign would go the long way for that one.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    for (Quaternion to : {b, negB}) {
        EXPECT_TRUE(sameRotation(Quaternion::slerp(a, to, 0.5f), id));
        EXPECT_TRUE(sameRotation(Quaternion::lerp(a, to, 0.5f), id));
        // A quarter of the 20 degrees between the two is 5.
        EXPECT_NEAR(Quaternion::angle(a, Quaternion::slerp(a, to, 0.25f)), 5.0f, 1e-2f);
    }
    EXPECT_NEAR(Quaternion::angle(a, b), 20.0f, 1e-2f);
}

TEST(QuaternionTest, RotateTowards) {
    const Quaternion to = Quaternion::angleAxis(90, Vector3::up());
    // The last argument is the largest step in degrees, so 30 of the 90 are covered.
    const Quaternion step = Quaternion::rotateTowards(Quaternion::identity(), to, 30);
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), step), 30.0f, 1e-2f);
    // Only 60 degrees remain, less than the 100 allowed. The result must then be the target
    // itself, so its components are compared without a tolerance.
    const Quaternion arrived = Quaternion::rotateTowards(step, to, 100);
    EXPECT_EQ(arrived.x, to.x);
    EXPECT_EQ(arrived.y, to.y);
    EXPECT_EQ(arrived.z, to.z);
    EXPECT_EQ(arrived.w, to.w);
}

} // namespace
} // namespace kv
