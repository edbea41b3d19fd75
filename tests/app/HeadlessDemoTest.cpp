/*
 * Compares whole summaries of the headless demo, equal for a repeated seed and different for
 * another, so unseeded randomness in the text would show.
 */
#include "demo/HeadlessDemo.h"

#include <gtest/gtest.h>

namespace kv::demo {
namespace {

TEST(HeadlessDemoTest, SameSeedSameSummary) {
    std::string a = runHeadlessDemo(300, 5);
    EXPECT_EQ(a, runHeadlessDemo(300, 5));
    EXPECT_NE(a, runHeadlessDemo(300, 6));
    EXPECT_NE(a.find("spawned 9 (named calls)"), std::string::npos) << a;
    EXPECT_NE(a.find("pulses sent 4 (routine), heard 4 (notification)"), std::string::npos) << a;
}

} // namespace
} // namespace kv::demo
