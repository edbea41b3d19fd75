/*
 * Checks the conversion between RGB and HSV colors and the edge rules of rectangles. Colors are
 * converted there and back and also compared with known values, so that two matching errors cannot
 * cancel out. The rectangle test pins down which edges belong to a rectangle.
 */
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

bool nearColor(Color a, Color b) {
    return std::fabs(a.r - b.r) < 1e-5f && std::fabs(a.g - b.g) < 1e-5f &&
           std::fabs(a.b - b.b) < 1e-5f && std::fabs(a.a - b.a) < 1e-5f;
}

TEST(ColorTest, HsvRoundTrip) {
    // Grays, black and white have no hue of their own but must still yield one in [0, 1). The last
    // color is a red with a trace of blue, which puts its hue just below 1, where a missing wrap
    // would show.
    const Color colors[] = {Color::red(),       Color::green(),     Color::blue(),
                            Color::yellow(),    Color::cyan(),      Color::magenta(),
                            Color::gray(),      Color::black(),     Color::white(),
                            {0.2f, 0.4f, 0.6f}, {0.9f, 0.1f, 0.5f}, {1.0f, 0.0f, 1e-4f}};
    for (Color c : colors) {
        float h, s, v;
        Color::toHSV(c, h, s, v);
        EXPECT_GE(h, 0.0f);
        EXPECT_LT(h, 1.0f);
        EXPECT_TRUE(nearColor(Color::fromHSV(h, s, v), c)) << ::testing::PrintToString(c);
    }
    // Hue is a fraction of a full turn, so 1 is red again, like 0. In the last row the lowest
    // channel is 0.8 * (1 - 0.5) = 0.4.
    const struct {
        float h, s, v;
        Color rgb;
    } known[] = {{0, 1, 1, Color::red()},
                 {1.0f / 3, 1, 1, Color::green()},
                 {2.0f / 3, 1, 1, Color::blue()},
                 {1, 1, 1, Color::red()},
                 {5.0f / 6, 1, 1, Color::magenta()},
                 {0.5f, 0.5f, 0.8f, {0.4f, 0.8f, 0.8f}}};
    for (const auto& k : known) {
        EXPECT_TRUE(nearColor(Color::fromHSV(k.h, k.s, k.v), k.rgb)) << k.h;
    }
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
}

TEST(RectTest, ContainsIsHalfOpenAndTouchingDoesNotOverlap) {
    const Rect r = Rect::minMaxRect(0, 0, 10, 5);
    EXPECT_EQ(r.width, 10.0f);
    EXPECT_EQ(r.center(), (Vector2{5, 2.5f}));
    EXPECT_TRUE(r.contains({0, 0}));
    EXPECT_FALSE(r.contains({10, 2}));
    EXPECT_FALSE(r.contains({2, 5}));
    // Braces give x, y, width and height, not two corners. This rectangle shares the area from (9,
    // 4) to (10, 5); the next one only touches the edge at x = 10.
    EXPECT_TRUE(r.overlaps({9, 4, 5, 5}));
    EXPECT_FALSE(r.overlaps({10, 0, 5, 5}));
}

} // namespace
} // namespace kv
