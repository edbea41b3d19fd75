/*
 * Checks the scalar helpers mostly at the places where simple formulas go wrong: halves, negative
 * input, wrap-around and arrival at a target. Exact comparisons are used where a result must be
 * hit precisely, and tolerant ones where rounding is expected.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(MathfTest, RoundToIntHalvesGoToEven) {
    // Adding 0.5 and taking the floor would fail on two of these rows: in float arithmetic
    // 0.49999997 + 0.5 rounds to 1, and 8388609 + 0.5 rounds to 8388610.
    const struct {
        float in;
        int out;
    } cases[] = {
        {0.5f, 0},   {1.5f, 2},        {2.5f, 2}, {3.5f, 4},   {-0.5f, 0},           {-1.5f, -2},
        {-2.5f, -2}, {0.49999997f, 0}, {1.4f, 1}, {-1.6f, -2}, {8388609.0f, 8388609}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::roundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::round(c.in), static_cast<float>(c.out)) << c.in;
    }
}

TEST(MathfTest, RepeatWrapsNegativesIntoRange) {
    // Whole lengths are added until the value is in range: -370 + 2 * 360 = 350. In the last row
    // -1e-7 + 360 rounds to 360 itself, which lies outside the half-open range, so 0 is expected.
    const struct {
        float t, length, out;
    } cases[] = {{7.0f, 3.0f, 1.0f},    {-1.0f, 3.0f, 2.0f},       {-3.0f, 3.0f, 0.0f},
                 {-0.5f, 1.0f, 0.5f},   {-370.0f, 360.0f, 350.0f}, {720.0f, 360.0f, 0.0f},
                 {-1e-7f, 360.0f, 0.0f}};
    for (const auto& c : cases) {
        const float r = Mathf::repeat(c.t, c.length);
        EXPECT_FLOAT_EQ(r, c.out) << c.t;
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, c.length);
    }
    // The wave repeats every 2 * 3 = 6. Here -1 wraps to 5 and folds back to 6 - 5 = 1; below, 4
    // folds to 6 - 4 = 2.
    EXPECT_FLOAT_EQ(Mathf::pingPong(-1.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::pingPong(4.0f, 3.0f), 2.0f);
}

TEST(MathfTest, AnglesTakeTheShortWay) {
    EXPECT_FLOAT_EQ(Mathf::deltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::deltaAngle(10.0f, 350.0f), -20.0f);
    // Both ways round are equally long for a half turn; the positive one is expected.
    EXPECT_FLOAT_EQ(Mathf::deltaAngle(0.0f, 180.0f), 180.0f);
    // The result is not wrapped: 350 + 0.5 * 20 is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
}

TEST(MathfTest, MoveTowardsArrivesExactly) {
    float v = 0.0f;
    // Three steps reach about 0.9. The fourth would pass the target and has to stop on it exactly.
    for (int i = 0; i < 4; ++i) {
        v = Mathf::moveTowards(v, 1.0f, 0.3f);
    }
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(Mathf::moveTowards(1.0f, -1.0f, 0.5f), 0.5f);
    EXPECT_EQ(Mathf::moveTowards(0.1f, 0.7f, 10.0f), 0.7f);
}

TEST(MathfTest, SmallHelpers) {
    EXPECT_EQ(Mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::sign(-2.0f), -1.0f);
    // An empty range would mean dividing by zero; the expected answer is 0.
    EXPECT_EQ(Mathf::inverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::floorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::ceilToInt(-0.5f), 0);
    EXPECT_TRUE(Mathf::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::approximately(1.0f, 1.001f));
    EXPECT_FLOAT_EQ(Mathf::smoothStep(10.0f, 20.0f, 0.5f), 15.0f);
}

TEST(MathfTest, SmoothDampConvergesWithoutOvershoot) {
    float velocity = 0.0f;
    float v = 0.0f;
    for (int i = 0; i < 600; ++i) {
        // The velocity is passed by reference and carries over between calls, so it must survive
        // the loop. 600 steps of 1/60 cover 10 seconds, many times the smoothing time of 0.3.
        v = Mathf::smoothDamp(v, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(v, 10.0f);
    }
    EXPECT_NEAR(v, 10.0f, 1e-3f);
    // Speed limit: at most maxSpeed * dt per step (plus the damping slack).
    velocity = 0.0f;
    const float step = Mathf::smoothDamp(0.0f, 100.0f, velocity, 0.1f, 5.0f, 0.1f);
    EXPECT_LE(step, 0.5f + 1e-4f);
}

} // namespace
} // namespace kv
