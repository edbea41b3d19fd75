#pragma once

#include "platform/math/Vector3.h"

namespace kv {

// Unit quaternion rotation. Angles are degrees. Conventions (left-handed, y up, z forward):
// euler(0, 90, 0) * forward == right, euler(90, 0, 0) * forward == down (positive x pitches the
// nose down), euler(0, 0, 90) * right == up. euler(x, y, z) rotates about z first, then x, then
// y, all in world axes: euler(x, y, z) == euler(0, y, 0) * euler(x, 0, 0) * euler(0, 0, z).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion euler(float x, float y, float z);
    static Quaternion euler(Vector3 angles) { return euler(angles.x, angles.y, angles.z); }
    // Rotation of degrees about axis (need not be unit); identity for a zero axis.
    static Quaternion angleAxis(float degrees, Vector3 axis);
    // Rotation whose +z points along forward and whose +y is as close to up as possible.
    // Zero forward gives identity. If forward is parallel to up, the result is the shortest
    // rotation taking +z to forward (so looking straight up, the rotated up points back).
    static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation taking direction from to direction to; identity for zero vectors.
    static Quaternion fromToRotation(Vector3 from, Vector3 to);
    // Spherical interpolation along the shortest path; t clamped to 0..1 by slerp only.
    static Quaternion slerp(Quaternion a, Quaternion b, float t);
    static Quaternion slerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation along the shortest path, t clamped.
    static Quaternion lerp(Quaternion a, Quaternion b, float t);
    static Quaternion lerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion inverse(Quaternion q);
    // Angle in degrees (0..180) of the rotation taking a to b.
    static float angle(Quaternion a, Quaternion b);
    // Rotates from toward to by at most maxDegrees, arriving exactly at to.
    static Quaternion rotateTowards(Quaternion from, Quaternion to, float maxDegrees);
    static constexpr float dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Euler angles (each in [0, 360)) such that euler(eulerAngles()) is this rotation. Near
    // x = +-90 (gimbal lock) z is 0 and the yaw goes into y.
    Vector3 eulerAngles() const;
    Quaternion normalized() const;
    void normalize() { *this = normalized(); }
    // Angle in degrees, 0..360, and unit axis; for identity the axis is right (1, 0, 0).
    void toAngleAxis(float& angle, Vector3& axis) const;

    // Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v (q must be unit).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::cross(u, t);
    }
    // Closeness as usual in engines: dot > 1 - 1e-6. Note q and -q (the same rotation) are not
    // equal under this test; use angle(a, b) to compare rotations.
    friend constexpr bool operator==(Quaternion a, Quaternion b) {
        return dot(a, b) > 1.0f - 1e-6f;
    }
    friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

} // namespace kv
