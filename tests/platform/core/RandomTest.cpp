/*
 * Checks that a seed fixes the sequence of the static Random generator, and that its ranges and
 * shapes keep their bounds.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [] {
        std::vector<float> v;
        // Float and integer draws are mixed, so both kinds must repeat.
        for (int i = 0; i < 20; ++i)
            v.push_back(Random::range(0.0f, 10.0f) + static_cast<float>(Random::range(0, 100)));
        return v;
    };
    Random::initState(42);
    auto a = draw();
    Random::initState(42);
    EXPECT_EQ(a, draw());
    Random::initState(43);
    EXPECT_NE(a, draw());
}

TEST(RandomTest, RangesAndShapes) {
    Random::initState(7);
    bool sawZero = false, sawOne = false;
    // With two possible values, 2000 draws make it practically impossible to miss one by chance.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(0, 2);
        ASSERT_TRUE(v == 0 || v == 1) << "the integer maximum is excluded";
        (v ? sawOne : sawZero) = true;
        float f = Random::range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        Quaternion q = Random::rotation();
        ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-4f);
    }
    EXPECT_TRUE(sawZero && sawOne);
    // An empty or reversed range yields its first argument.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(5, 3), 5);
}

} // namespace
} // namespace kv
