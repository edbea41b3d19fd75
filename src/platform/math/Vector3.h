/*
 * Provides three-component float arithmetic as a small value type that is copied freely and holds
 * no shared state. Lengths, distances and angles are all derived from sqrMagnitude() and dot(),
 * and the static helpers are built on the operators or on one another. Helpers that divide by a
 * length first rule out a zero one, so a degenerate input gives a defined result instead of NaN.
 * Functions that need a square root or arc cosine are not constexpr; the rest are.
 */
#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

#include <cassert>
#include <cmath>

namespace kv {

// Left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vector2 cannot slip in where a Vector3 is expected and silently get z = 0.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}

    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Returns a reference, so v[1] = 2 writes y. Once NDEBUG removes the assert, an index other
    // than 0 or 1 selects z.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 3);
        return i == 0 ? x : (i == 1 ? y : z);
    }

    // Needs no square root, so prefer it for comparing lengths: compare with the limit squared, as
    // moveTowards() and clampMagnitude() do.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when the magnitude is 1e-5 or less.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    // A vector too short to normalize becomes zero, so callers cannot count on unit length
    // afterwards.
    void normalize() { *this = normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    // The comma chain runs left to right and yields *this. The operand is a copy, so v -= v stays
    // correct while the members change.
    constexpr Vector3& operator+=(Vector3 o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr Vector3& operator-=(Vector3 o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
    constexpr Vector3& operator*=(float s) { return x *= s, y *= s, z *= s, *this; }
    constexpr Vector3& operator/=(float s) { return x /= s, y /= s, z /= s, *this; }
    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Exact comparison.
    friend constexpr bool operator==(Vector3 a, Vector3 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
    // Defined through ==, so a vector holding a NaN is unequal even to itself.
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Same formula as everywhere; in our left-handed frame cross(up, forward) == right.
    static constexpr Vector3 cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    // Clamps t to 0..1, so the result stays between the ends: x from 2 to 6 at t = 1.5 gives 6,
    // where lerpUnclamped() gives 8.
    static constexpr Vector3 lerp(Vector3 a, Vector3 b, float t) {
        return lerpUnclamped(a, b, Mathf::clamp01(t));
    }
    static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Moves by at most maxDistanceDelta; returns target exactly once within reach.
    static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 d = target - current;
        const float sqr = d.sqrMagnitude();
        // The zero test comes first because the division below needs a non-zero distance. From
        // (0,0,0) to (3,4,0), sqr is 25: a step of 5 returns target, a step of 2 scales d by 2/5
        // and gives (1.2, 1.6, 0). A negative step moves away from target.
        if (sqr == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + d * (maxDistanceDelta / std::sqrt(sqr));
    }
    static constexpr Vector3 scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Unsigned angle in degrees, 0..180; 0 if either vector is (nearly) zero.
    static float angle(Vector3 from, Vector3 to) {
        const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) {
            return 0.0f;
        }
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos returns
        // NaN; the clamp prevents that. The inputs need not be unit vectors, as denom divides
        // their lengths out.
        return std::acos(Mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    // angle(from, to), positive when the turn from -> to is a positive rotation about axis
    // (signedAngle(forward, right, up) == +90, matching euler(0, 90, 0) * forward == right).
    static float signedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return angle(from, to) * Mathf::sign(dot(axis, cross(from, to)));
    }
    static Vector3 clampMagnitude(Vector3 v, float maxLength) {
        const float sqr = v.sqrMagnitude();
        // Compares squares, so the root is taken only when shortening: (6,8,0) with limit 5 has
        // 100 > 25 and is scaled by 5/10 to (3,4,0).
        if (sqr > maxLength * maxLength) {
            return v * (maxLength / std::sqrt(sqr));
        }
        return v;
    }
    // Component of v along onNormal (need not be unit); zero for a (nearly) zero normal.
    static constexpr Vector3 project(Vector3 v, Vector3 onNormal) {
        const float sqr = onNormal.sqrMagnitude();
        if (sqr < Mathf::Epsilon) {
            return zero();
        }
        // Dividing by the squared length makes up for a normal that is not unit: (3,4,0) on
        // (2,0,0) gives 6/4 = 1.5, hence (3,0,0).
        return onNormal * (dot(v, onNormal) / sqr);
    }
    // Removes the part along the normal, so (1,-1,0) on a floor with normal up becomes (1,0,0).
    // For a nearly zero normal project() returns zero and v comes back unchanged.
    static constexpr Vector3 projectOnPlane(Vector3 v, Vector3 planeNormal) {
        return v - project(v, planeNormal);
    }
    // Mirrors direction off the plane with the given unit normal.
    static constexpr Vector3 reflect(Vector3 direction, Vector3 normal) {
        return direction - normal * (2.0f * dot(normal, direction));
    }
    static constexpr Vector3 min(Vector3 a, Vector3 b) {
        return {Mathf::min(a.x, b.x), Mathf::min(a.y, b.y), Mathf::min(a.z, b.z)};
    }
    static constexpr Vector3 max(Vector3 a, Vector3 b) {
        return {Mathf::max(a.x, b.x), Mathf::max(a.y, b.y), Mathf::max(a.z, b.z)};
    }
};

} // namespace kv
