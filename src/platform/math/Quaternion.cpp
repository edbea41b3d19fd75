#include "platform/math/Quaternion.h"

#include <cmath>

namespace kv {

namespace {

// Rotation matrix (rows of the basis) to quaternion, Shepperd's method. The columns of
// [m00 m01 m02; m10 m11 m12; m20 m21 m22] are the rotated x, y and z axes.
Quaternion fromMatrix(float m00, float m01, float m02, float m10, float m11, float m12, float m20,
                      float m21, float m22) {
    Quaternion q;
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float wrapDegrees(float radians) {
    return Mathf::repeat(radians * Mathf::Rad2Deg, 360.0f);
}

} // namespace

Quaternion Quaternion::euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
    const float m = axis.magnitude();
    if (m < 1e-20f) {
        return identity();
    }
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    const Vector3 a = axis * (std::sin(h) / m);
    return {a.x, a.y, a.z, std::cos(h)};
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
    const float fm = forward.magnitude();
    if (fm < 1e-20f) {
        return identity();
    }
    const Vector3 f = forward / fm;
    Vector3 r = Vector3::cross(up, f);
    const float rm = r.magnitude();
    // Parallel (or zero) up: no roll reference, take the shortest turn from +z.
    if (rm < 1e-6f * Mathf::max(up.magnitude(), 1e-20f) || rm < 1e-20f) {
        return fromToRotation(Vector3::forward(), f);
    }
    // Near-parallel inputs make r noisy: remove its part along f so the basis stays orthonormal.
    r /= rm;
    r = (r - f * Vector3::dot(r, f)).normalized();
    const Vector3 u = Vector3::cross(f, r);
    return fromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
    const float fm = from.magnitude();
    const float tm = to.magnitude();
    if (fm < 1e-20f || tm < 1e-20f) {
        return identity();
    }
    const Vector3 a = from / fm;
    const Vector3 b = to / tm;
    const float d = Vector3::dot(a, b);
    const Vector3 c = Vector3::cross(a, b);
    if (d > -0.9f) {
        // Well conditioned away from opposite directions.
        return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
    }
    // Nearly opposite: 1 + d loses all precision, so build the quaternion from an axis forced
    // perpendicular to a and an angle from atan2 (both accurate to rounding).
    const float s = c.magnitude();
    Vector3 axis;
    if (s < 1e-7f) {
        // Opposite: any perpendicular axis; prefer up, so fromToRotation(forward, back) is a yaw.
        axis = Vector3::cross(a, Vector3::right());
        if (axis.sqrMagnitude() < 1e-6f) {
            axis = Vector3::cross(a, Vector3::forward());
        }
    } else {
        axis = c / s;
    }
    axis = (axis - a * Vector3::dot(axis, a)).normalized();
    const float half = 0.5f * std::atan2(s, d);
    const float sh = std::sin(half);
    return {axis.x * sh, axis.y * sh, axis.z * sh, std::cos(half)};
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
    return slerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::slerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    if (d > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(Mathf::min(d, 1.0f));
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w}
        .normalized();
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
    return lerpUnclamped(a, b, Mathf::clamp01(t));
}

Quaternion Quaternion::lerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float sb = dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return Quaternion{sa * a.x + sb * b.x, sa * a.y + sb * b.y, sa * a.z + sb * b.z,
                      sa * a.w + sb * b.w}
        .normalized();
}

Quaternion Quaternion::inverse(Quaternion q) {
    const float n = dot(q, q);
    if (n < 1e-30f) {
        return identity();
    }
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::angle(Quaternion a, Quaternion b) {
    const float d = Mathf::min(Mathf::abs(dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::rotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float a = angle(from, to);
    if (a == 0.0f || maxDegrees >= a) {
        return to;
    }
    return slerpUnclamped(from, to, maxDegrees / a);
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    // Rotation matrix R = Ry * Rx * Rz:
    //   m01 = -cy sz + sy sx cz   m10 = cx sz   m11 = cx cz   m12 = -sx
    //   m00 =  cy cz + sy sx sz   m20 = -sy cz + cy sx sz     m21 = sy sz + cy sx cz
    const float m00 = 1.0f - 2.0f * (yy + zz), m01 = 2.0f * (xy - wz);
    const float m10 = 2.0f * (xy + wz), m11 = 1.0f - 2.0f * (xx + zz), m12 = 2.0f * (yz - wx);
    const float m20 = 2.0f * (xz - wy), m21 = 2.0f * (yz + wx);

    const float cx = std::sqrt(m10 * m10 + m11 * m11);
    const float ex = std::atan2(-m12, cx); // well conditioned, also near +-90
    // At gimbal lock z is arbitrary: pick 0. Otherwise z is exact enough, and y is solved from
    // the full-magnitude elements given z, which absorbs the error of z near the lock.
    const float ez = cx > 1e-6f ? std::atan2(m10, m11) : 0.0f;
    const float sz = std::sin(ez), cz = std::cos(ez);
    const float ey = std::atan2(m21 * sz - m20 * cz, m00 * cz - m01 * sz);
    return {wrapDegrees(ex), wrapDegrees(ey), wrapDegrees(ez)};
}

Quaternion Quaternion::normalized() const {
    const float n = std::sqrt(dot(*this, *this));
    if (n < 1e-20f) {
        return identity();
    }
    return {x / n, y / n, z / n, w / n};
}

void Quaternion::toAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const float w = Mathf::clamp(q.w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    const float s = std::sqrt(Mathf::max(1.0f - w * w, 0.0f));
    if (s < 1e-6f) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3{q.x / s, q.y / s, q.z / s};
}

} // namespace kv
