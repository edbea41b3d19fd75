/*
 * Provides four-component float arithmetic in the same style as Vector3, mainly so that points and
 * directions can carry a w. The arithmetic treats w like the other three components, in lengths,
 * dot products and comparisons too. Nothing here divides by w or keeps it at 0 or 1, so callers
 * must track what it means after each operation.
 */
#pragma once

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

#include <cassert>
#include <cmath>

namespace kv {

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // A point is Vector4(p, 1), a direction Vector4(d, 0).
    constexpr explicit Vector4(Vector3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}

    // Drops w without dividing by it: (2,4,6,2) gives (2,4,6), not (1,2,3).
    constexpr Vector3 xyz() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Order is x, y, z, w. The reference allows writing through the index; the range is checked
    // only by the assert.
    constexpr float& operator[](int i) {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }
    constexpr float operator[](int i) const {
        assert(i >= 0 && i < 4);
        return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w));
    }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // w counts towards the length, so (3,0,0,4) becomes (0.6,0,0,0.8). A magnitude of 1e-5 or less
    // gives zero, which avoids dividing by almost nothing.
    Vector4 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector4{x / m, y / m, z / m, w / m} : zero();
    }
    void normalize() { *this = normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4& operator+=(Vector4 o) {
        return x += o.x, y += o.y, z += o.z, w += o.w, *this;
    }
    constexpr Vector4& operator-=(Vector4 o) {
        return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this;
    }
    constexpr Vector4& operator*=(float s) { return x *= s, y *= s, z *= s, w *= s, *this; }
    constexpr Vector4& operator/=(float s) { return x /= s, y /= s, z /= s, w /= s, *this; }
    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    // Subtracting two points (w = 1) leaves w = 0, a direction, whereas adding two points gives w
    // = 2.
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator*(Vector4 a, float s) {
        return {a.x * s, a.y * s, a.z * s, a.w * s};
    }
    friend constexpr Vector4 operator*(float s, Vector4 a) { return a * s; }
    friend constexpr Vector4 operator/(Vector4 a, float s) {
        return {a.x / s, a.y / s, a.z / s, a.w / s};
    }
    // Exact comparison.
    friend constexpr bool operator==(Vector4 a, Vector4 b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
    friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }

    static constexpr float dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Includes the difference in w, so it equals the spatial distance only when both w are the
    // same.
    static float distance(Vector4 a, Vector4 b) { return (a - b).magnitude(); }
    static constexpr Vector4 lerp(Vector4 a, Vector4 b, float t) {
        return lerpUnclamped(a, b, Mathf::clamp01(t));
    }
    // Blends w as well; between two points it stays 1, since 1 + (1 - 1) * t = 1. A t outside 0..1
    // extrapolates.
    static constexpr Vector4 lerpUnclamped(Vector4 a, Vector4 b, float t) {
        return a + (b - a) * t;
    }
    static constexpr Vector4 scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 min(Vector4 a, Vector4 b) {
        return {Mathf::min(a.x, b.x), Mathf::min(a.y, b.y), Mathf::min(a.z, b.z),
                Mathf::min(a.w, b.w)};
    }
    static constexpr Vector4 max(Vector4 a, Vector4 b) {
        return {Mathf::max(a.x, b.x), Mathf::max(a.y, b.y), Mathf::max(a.z, b.z),
                Mathf::max(a.w, b.w)};
    }
};

} // namespace kv
