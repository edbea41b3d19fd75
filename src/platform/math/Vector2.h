/*
 * Provides a two-component float vector with arithmetic, interpolation and length-based helpers,
 * taking its vector arguments by value. The length-based helpers build on sqrMagnitude, and limits
 * are compared in squared form where possible so that the root is taken just when a vector must be
 * rescaled. Scalar work such as clamping and conversion to degrees is left to Mathf.
 */
#pragma once

#include "platform/math/Mathf.h"

#include <cassert>
#include <cmath>

namespace kv {

// There are no constructors, so this is an aggregate and {a, b} fills the fields in declaration
// order; the brace returns below depend on x coming first.
struct Vector2 {
    float x = 0, y = 0;

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr float& operator[](int i) {
        // The range is checked by the assert alone; with NDEBUG defined, any index other than 0
        // selects y.
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 2);
        return i == 0 ? x : y;
    }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
    Vector2 normalized() const {
        const float m = magnitude();
        // A NaN magnitude fails this comparison as well, so it also gives zero.
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    void normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2& operator+=(Vector2 o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(Vector2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
    constexpr Vector2& operator/=(float s) { return x /= s, y /= s, *this; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Exact comparison.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
    friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

    static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 lerp(Vector2 a, Vector2 b, float t) {
        return lerpUnclamped(a, b, Mathf::clamp01(t));
    }
    // t outside 0..1 extrapolates along the line: t = 2 lands as far beyond b as b is from a.
    static constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Moves by at most maxDistanceDelta; returns target exactly once within reach.
    static Vector2 moveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
        const Vector2 d = target - current;
        const float sqr = d.sqrMagnitude();
        // The zero test comes first because a negative maxDistanceDelta skips the second test, and
        // coincident points would then divide by zero below.
        if (sqr == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // From (0, 0) toward (3, 4) with a limit of 1, sqr is 25 and the factor 1 / 5, giving
        // (0.6, 0.8). A negative limit moves away from target.
        return current + d * (maxDistanceDelta / std::sqrt(sqr));
    }
    static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle in degrees, 0..180; 0 if either vector is (nearly) zero.
    static float angle(Vector2 from, Vector2 to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // The limit applies to the product of both lengths, so two vectors of length 1e-8 (product
        // 1e-16) already give 0.
        if (denom < 1e-15f) {
            return 0.0f;
        }
        // Rounding can push the ratio slightly past 1 for parallel vectors, where acos would
        // return NaN; hence the clamp.
        return std::acos(Mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static Vector2 clampMagnitude(Vector2 v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // A zero vector never passes this test, so the division below has a non-zero root.
        // maxLength is expected to be >= 0, as squaring drops its sign.
        if (sqr > maxLength * maxLength) {
            return v * (maxLength / std::sqrt(sqr));
        }
        return v;
    }
    // Works per component, so the result can be neither input: (1, 5) and (3, 2) give (1, 2).
    static constexpr Vector2 min(Vector2 a, Vector2 b) {
        return {Mathf::min(a.x, b.x), Mathf::min(a.y, b.y)};
    }
    static constexpr Vector2 max(Vector2 a, Vector2 b) {
        return {Mathf::max(a.x, b.x), Mathf::max(a.y, b.y)};
    }
};

} // namespace kv
