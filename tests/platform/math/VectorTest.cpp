/*
 * Checks vector helpers against values worked out by hand. Exact comparison is used where the
 * result must be hit precisely, a tolerance where rounding is expected.
 */
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(VectorTest, MoveTowardsArrivesExactly) {
    const Vector3 target{1.0f, 2.0f, 3.0f};
    Vector3 v{0.1f, -0.3f, 0.7f};
    // The start is about 3.37 away, so steps of 0.37 need ten passes. The limit of 100 ends the
    // loop if the target is never met exactly.
    for (int i = 0; i < 100 && v != target; ++i) {
        v = Vector3::moveTowards(v, target, 0.37f);
    }
    EXPECT_EQ(v, target);
    const Vector2 t2{3.0f, 4.0f};
    // The target is 5 from the origin: the first move leaves 0.1, less than the next step of 0.2,
    // so it must stop there, not overshoot.
    EXPECT_EQ(Vector2::moveTowards(Vector2::moveTowards({}, t2, 4.9f), t2, 0.2f), t2);
}

TEST(VectorTest, HandednessAndAngles) {
    EXPECT_EQ(Vector3::cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_FLOAT_EQ(Vector3::signedAngle(Vector3::forward(), Vector3::right(), Vector3::up()),
                    90.0f);
    EXPECT_FLOAT_EQ(Vector3::signedAngle(Vector3::forward(), Vector3::left(), Vector3::up()),
                    -90.0f);
    // A zero vector has no direction; 0 is expected, not NaN.
    EXPECT_EQ(Vector3::angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_FLOAT_EQ(Vector2::angle(Vector2::right(), Vector2{-1.0f, -1.0f}), 135.0f);
}

TEST(VectorTest, ProjectionsAndConversions) {
    const Vector3 v{3.0f, 4.0f, 5.0f};
    EXPECT_TRUE(test::near(Vector3::project(v, Vector3{0.0f, 2.0f, 0.0f}), {0.0f, 4.0f, 0.0f}));
    EXPECT_TRUE(test::near(Vector3::projectOnPlane(v, Vector3::up()), {3.0f, 0.0f, 5.0f}));
    EXPECT_TRUE(
        test::near(Vector3::reflect({1.0f, -1.0f, 0.0f}, Vector3::up()), {1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(Vector3(Vector2{1.0f, 2.0f}), (Vector3{1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(v.xy(), (Vector2{3.0f, 4.0f}));
    EXPECT_EQ(Vector4(v, 1.0f).w, 1.0f);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_FLOAT_EQ(Vector3::clampMagnitude(v, 1.0f).magnitude(), 1.0f);
}

} // namespace
} // namespace kv
