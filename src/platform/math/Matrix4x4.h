#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace kv {

// 4x4 matrix, column-major storage (m[col * 4 + row]), column vectors: p' = M * p, so in
// a * b, b is applied first. Default-constructed as identity.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        Matrix4x4 r;
        for (float& v : r.m) {
            v = 0.0f;
        }
        return r;
    }
    static Matrix4x4 translate(Vector3 t);
    static Matrix4x4 rotate(Quaternion q); // q must be unit
    static Matrix4x4 scale(Vector3 s);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 trs(Vector3 position, Quaternion rotation, Vector3 scale);

    // Perspective projection, OpenGL clip conventions, for our left-handed view space where
    // the camera looks along +z: view z = near maps to NDC z = -1, z = far to +1, clip w = +z;
    // x right and y up stay right and up in NDC. fovY is the full vertical angle in degrees.
    static Matrix4x4 perspective(float fovYDegrees, float aspect, float near, float far);
    // Orthographic projection, same conventions: [left, right] x [bottom, top] x [near, far]
    // (view space, +z forward) to the NDC cube [-1, 1]^3 with near -> -1, far -> +1.
    static Matrix4x4 orthographic(float left, float right, float bottom, float top, float near,
                                  float far);
    // World-to-view matrix of a camera at eye facing target (view space: x right, y up, +z
    // toward target). This is the inverse of trs(eye, lookRotation(target - eye, up), one).
    static Matrix4x4 lookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

    Vector4 column(int col) const {
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    Vector4 row(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    void setColumn(int col, Vector4 v);
    void setRow(int r, Vector4 v);

    // General inverse; the zero matrix if this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Transforms a point with the full matrix, dividing by the resulting w.
    Vector3 multiplyPoint(Vector3 p) const;
    // Transforms a point by an affine matrix (ignores the bottom row: no projective divide).
    Vector3 multiplyPoint3x4(Vector3 p) const;
    // Transforms a direction (upper 3x3 only, no translation).
    Vector3 multiplyVector(Vector3 v) const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    // Exact comparison.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

} // namespace kv
