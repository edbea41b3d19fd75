/*
 * Defines a color as four floats, with named constants, blending and arithmetic. The binary
 * operators take their left operand by value and apply the compound form to that copy, so a change
 * to a compound operator changes both. Alpha is treated like the other channels throughout the
 * arithmetic: adding two opaque colors gives an alpha of 2.
 */
#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

namespace kv {

// Linear RGBA, components nominally 0..1 (not clamped by the arithmetic).
struct Color {
    // A default color is opaque black. The factories' brace lists rely on this member order.
    float r = 0, g = 0, b = 0, a = 1;

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    // Black with zero alpha, so blending from white to it darkens as well as fades: halfway is 0.5
    // in all four components.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // h, s, v in 0..1 (h wraps, so 1 is red again); alpha is 1.
    static Color fromHSV(float h, float s, float v);
    // h in [0, 1), s and v in 0..1 for colors in range; h = 0 for grays. Alpha is ignored.
    static void toHSV(Color c, float& h, float& s, float& v);

    // Luma with Rec. 601 weights.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha is left out; the result can exceed 1, as components are not clamped.
    constexpr float maxColorComponent() const { return Mathf::max(r, Mathf::max(g, b)); }

    // Maps r, g, b, a to x, y, z, w; fromVector4 is the exact reverse.
    constexpr Vector4 toVector4() const { return {r, g, b, a}; }
    static constexpr Color fromVector4(Vector4 v) { return {v.x, v.y, v.z, v.w}; }

    static constexpr Color lerp(Color x, Color y, float t) {
        // A t below 0 acts as 0 and one above 1 acts as 1, so the blend stays between x and y.
        return lerpUnclamped(x, y, Mathf::clamp01(t));
    }
    // A t outside 0..1 extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
    static constexpr Color lerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    constexpr Color& operator+=(Color o) { return r += o.r, g += o.g, b += o.b, a += o.a, *this; }
    constexpr Color& operator-=(Color o) { return r -= o.r, g -= o.g, b -= o.b, a -= o.a, *this; }
    constexpr Color& operator*=(Color o) { return r *= o.r, g *= o.g, b *= o.b, a *= o.a, *this; }
    // Scales alpha too: white times 0.5 is half-transparent gray, not opaque gray.
    constexpr Color& operator*=(float s) { return r *= s, g *= s, b *= s, a *= s, *this; }
    constexpr Color& operator/=(float s) { return r /= s, g /= s, b /= s, a /= s, *this; }
    friend constexpr Color operator+(Color x, Color y) { return x += y; }
    friend constexpr Color operator-(Color x, Color y) { return x -= y; }
    // Component-wise (tint).
    friend constexpr Color operator*(Color x, Color y) { return x *= y; }
    friend constexpr Color operator*(Color x, float s) { return x *= s; }
    friend constexpr Color operator*(float s, Color x) { return x *= s; }
    friend constexpr Color operator/(Color x, float s) { return x /= s; }
    // Exact comparison.
    friend constexpr bool operator==(Color x, Color y) {
        // Results reached by different arithmetic can differ in the last bit and compare unequal.
        // A NaN component makes a color unequal even to itself.
        return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
    }
    friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }
};

} // namespace kv
