/*
 * Builds affine and projection matrices from vectors, quaternions and camera parameters, then
 * inverts, multiplies and applies them. Elements are reached as (row, col), so the formulas read
 * as on paper although storage is column-major; only the equality test walks the raw array. The
 * builders other than perspective start from the identity of a default-constructed matrix and
 * overwrite just the elements that differ. Points take either the full product with a divide by w
 * or the affine path that skips the bottom row.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

namespace kv {

Matrix4x4 Matrix4x4::translate(Vector3 t) {
    Matrix4x4 r;
    r(0, 3) = t.x;
    r(1, 3) = t.y;
    r(2, 3) = t.z;
    return r;
}

// Expects a unit q, since the diagonal terms rely on xx + yy + zz + ww being 1. For 90 degrees
// about y, q is about (0, 0.707, 0, 0.707), so yy = wy = 0.5; r(0, 2) becomes 1 and r(2, 2)
// becomes 0, which turns forward (0, 0, 1) into right (1, 0, 0).
Matrix4x4 Matrix4x4::rotate(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::scale(Vector3 s) {
    Matrix4x4 r;
    r(0, 0) = s.x;
    r(1, 1) = s.y;
    r(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::trs(Vector3 position, Quaternion rotation, Vector3 s) {
    Matrix4x4 r = rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling whole columns equals multiplying by scale(s) on the right without a full matrix
        // product, so s acts along the object's own axes before the rotation. Scaling rows instead
        // would stretch along the parent's axes.
        r(row, 0) *= s.x;
        r(row, 1) *= s.y;
        r(row, 2) *= s.z;
    }
    // The position goes into column 3, which the loop above leaves alone, so it is not scaled.
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

// Needs a non-zero aspect and far different from near. With near = 1 and far = 3 the depth row is
// 2z - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1 after the divide by w.
Matrix4x4 Matrix4x4::perspective(float fovYDegrees, float aspect, float near, float far) {
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    // Starting from zero matters for r(3, 3): the identity's 1 there would make clip w equal z +
    // 1.
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (far + near) / (far - near);
    r(2, 3) = -2.0f * far * near / (far - near);
    r(3, 2) = 1.0f; // clip w = view z (camera looks along +z)
    return r;
}

// Each pair of bounds must differ, as their difference is a divisor. The bottom row stays (0, 0,
// 0, 1), so w remains 1 and multiplyPoint3x4 is enough to apply this matrix. With near = 1 and far
// = 3, depth maps as z - 2, giving -1 and 1.
Matrix4x4 Matrix4x4::orthographic(float left, float right, float bottom, float top, float near,
                                  float far) {
    Matrix4x4 r;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (far - near);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(far + near) / (far - near);
    return r;
}

Matrix4x4 Matrix4x4::lookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // When eye equals target the direction is zero and lookRotation returns the identity, so the
    // camera then looks along +z.
    const Quaternion q = Quaternion::lookRotation(target - eye, up);
    const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
    // Rows are the camera axes (the transpose of the rotation), then the moved-back eye.
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        r(row, 0) = axes[row].x;
        r(row, 1) = axes[row].y;
        r(row, 2) = axes[row].z;
        // The dot product is the eye's coordinate along this axis; negating it sends the eye
        // itself to the view-space origin.
        r(row, 3) = -Vector3::dot(axes[row], eye);
    }
    return r;
}

// col must be in 0..3, since it is used directly to index m.
void Matrix4x4::setColumn(int col, Vector4 v) {
    for (int i = 0; i < 4; ++i) {
        (*this)(i, col) = v[i];
    }
}

void Matrix4x4::setRow(int r, Vector4 v) {
    for (int i = 0; i < 4; ++i) {
        (*this)(r, i) = v[i];
    }
}

Matrix4x4 Matrix4x4::inverse() const {
    // Cofactor expansion over 2x2 sub-determinants.
    const float a00 = (*this)(0, 0), a01 = (*this)(0, 1), a02 = (*this)(0, 2), a03 = (*this)(0, 3);
    const float a10 = (*this)(1, 0), a11 = (*this)(1, 1), a12 = (*this)(1, 2), a13 = (*this)(1, 3);
    const float a20 = (*this)(2, 0), a21 = (*this)(2, 1), a22 = (*this)(2, 2), a23 = (*this)(2, 3);
    const float a30 = (*this)(3, 0), a31 = (*this)(3, 1), a32 = (*this)(3, 2), a33 = (*this)(3, 3);

    // b00 to b05 are the 2x2 minors of the top two rows and b06 to b11 those of the bottom two,
    // both in the column order 01, 02, 03, 12, 13, 23.
    const float b00 = a00 * a11 - a01 * a10, b01 = a00 * a12 - a02 * a10;
    const float b02 = a00 * a13 - a03 * a10, b03 = a01 * a12 - a02 * a11;
    const float b04 = a01 * a13 - a03 * a11, b05 = a02 * a13 - a03 * a12;
    const float b06 = a20 * a31 - a21 * a30, b07 = a20 * a32 - a22 * a30;
    const float b08 = a20 * a33 - a23 * a30, b09 = a21 * a32 - a22 * a31;
    const float b10 = a21 * a33 - a23 * a31, b11 = a22 * a33 - a23 * a32;

    // Each top minor is multiplied by the bottom minor of the two remaining columns, for example
    // columns 01 (b00) with columns 23 (b11).
    const float det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
    // The test is for exact zero, so a nearly singular matrix is still inverted and gets very
    // large elements. A determinant that underflows counts as zero: a uniform scale of 1e-16 gives
    // 1e-48, too small for a float. Overflow and NaN end here too.
    if (det == 0.0f || !std::isfinite(det)) {
        return zero();
    }
    const float inv = 1.0f / det;
    Matrix4x4 r;
    // These are the transposed cofactors over the determinant. Result columns 0 and 1 combine
    // source rows 1 and 0 with the bottom minors; columns 2 and 3 combine source rows 3 and 2 with
    // the top minors.
    r(0, 0) = (a11 * b11 - a12 * b10 + a13 * b09) * inv;
    r(0, 1) = (-a01 * b11 + a02 * b10 - a03 * b09) * inv;
    r(0, 2) = (a31 * b05 - a32 * b04 + a33 * b03) * inv;
    r(0, 3) = (-a21 * b05 + a22 * b04 - a23 * b03) * inv;
    r(1, 0) = (-a10 * b11 + a12 * b08 - a13 * b07) * inv;
    r(1, 1) = (a00 * b11 - a02 * b08 + a03 * b07) * inv;
    r(1, 2) = (-a30 * b05 + a32 * b02 - a33 * b01) * inv;
    r(1, 3) = (a20 * b05 - a22 * b02 + a23 * b01) * inv;
    r(2, 0) = (a10 * b10 - a11 * b08 + a13 * b06) * inv;
    r(2, 1) = (-a00 * b10 + a01 * b08 - a03 * b06) * inv;
    r(2, 2) = (a30 * b04 - a31 * b02 + a33 * b00) * inv;
    r(2, 3) = (-a20 * b04 + a21 * b02 - a23 * b00) * inv;
    r(3, 0) = (-a10 * b09 + a11 * b07 - a12 * b06) * inv;
    r(3, 1) = (a00 * b09 - a01 * b07 + a02 * b06) * inv;
    r(3, 2) = (-a30 * b03 + a31 * b01 - a32 * b00) * inv;
    r(3, 3) = (a20 * b03 - a21 * b01 + a22 * b00) * inv;
    return r;
}

// Uses the same minors and signs as inverse(), so keep the two in step. The value is returned as
// computed, even when it is zero or not finite.
float Matrix4x4::determinant() const {
    const Matrix4x4& a = *this;
    const float b00 = a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0),
                b01 = a(0, 0) * a(1, 2) - a(0, 2) * a(1, 0);
    const float b02 = a(0, 0) * a(1, 3) - a(0, 3) * a(1, 0),
                b03 = a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1);
    const float b04 = a(0, 1) * a(1, 3) - a(0, 3) * a(1, 1),
                b05 = a(0, 2) * a(1, 3) - a(0, 3) * a(1, 2);
    const float b06 = a(2, 0) * a(3, 1) - a(2, 1) * a(3, 0),
                b07 = a(2, 0) * a(3, 2) - a(2, 2) * a(3, 0);
    const float b08 = a(2, 0) * a(3, 3) - a(2, 3) * a(3, 0),
                b09 = a(2, 1) * a(3, 2) - a(2, 2) * a(3, 1);
    const float b10 = a(2, 1) * a(3, 3) - a(2, 3) * a(3, 1),
                b11 = a(2, 2) * a(3, 3) - a(2, 3) * a(3, 2);
    return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) = (*this)(col, row);
        }
    }
    return r;
}

Vector3 Matrix4x4::multiplyPoint(Vector3 p) const {
    const Vector4 v = *this * Vector4(p, 1.0f);
    // Under a perspective matrix w is the view-space depth, so a point in the camera's own plane
    // has w = 0 and yields infinities or NaN.
    const float inv = 1.0f / v.w;
    return {v.x * inv, v.y * inv, v.z * inv};
}

// Agrees with multiplyPoint when the bottom row is (0, 0, 0, 1); a perspective result would lack
// its divide.
Vector3 Matrix4x4::multiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Scale still applies, so a unit direction may not come back with unit length.
Vector3 Matrix4x4::multiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) = a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) +
                          a(row, 3) * b(3, col);
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

// Elements compare as floats: 0 equals -0, and a matrix holding a NaN is unequal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}

} // namespace kv
