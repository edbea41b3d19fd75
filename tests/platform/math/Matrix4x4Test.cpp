/*
 * Checks building, inverting and applying 4x4 matrices, including projection and view matrices.
 * Results are compared with hand-computed points or with the same matrix built another way. The
 * expected values fix the conventions: column vectors, column-major storage, a view that looks
 * along +z, and depth from -1 to 1.
 */
#include "platform/math/Matrix4x4.h"

#include "MathTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

using test::near;

TEST(Matrix4x4Test, TrsAndInverseRoundTrip) {
    // The three scale factors differ, so swapping the scale and the rotation would change the
    // matrix and fail the comparison below.
    const Matrix4x4 m = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(10, 20, 30), {2, 3, 0.5f});
    EXPECT_TRUE(near(m * m.inverse(), Matrix4x4::identity()));
    EXPECT_TRUE(near(m.inverse() * m, Matrix4x4::identity()));
    EXPECT_TRUE(
        near(m, Matrix4x4::translate({1, 2, 3}) * Matrix4x4::rotate(Quaternion::euler(10, 20, 30)) *
                    Matrix4x4::scale({2, 3, 0.5f})));
    for (Vector3 p : {Vector3::zero(), Vector3{1, -2, 5}, Vector3{-30, 4, 0.25f}}) {
        // The tolerance is wider here because rounding errors grow with the size of the
        // coordinates.
        EXPECT_TRUE(near(m.inverse().multiplyPoint(m.multiplyPoint(p)), p, 1e-4f));
    }
    // Scale, then rotate (forward -> right), then move.
    const Matrix4x4 t = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), {2, 2, 2});
    // (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (1, 2, 3), which gives
    // (3, 2, 3).
    EXPECT_TRUE(near(t.multiplyPoint(Vector3::forward()), {3, 2, 3}));
    EXPECT_TRUE(near(t.multiplyPoint3x4(Vector3::forward()), {3, 2, 3}));
    // A vector is a direction, so the translation is left out.
    EXPECT_TRUE(near(t.multiplyVector(Vector3::forward()), {2, 0, 0}));
    EXPECT_EQ(t(0, 3), 1.0f); // (row, col): translation is the last column
    EXPECT_EQ(t.m[12], 1.0f); // column-major storage
    // A zero scale cannot be undone. The inverse is then the zero matrix, which callers can test
    // for.
    EXPECT_TRUE(Matrix4x4::scale({1, 0, 1}).inverse() == Matrix4x4::zero());
}

TEST(Matrix4x4Test, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    const float fov = 60, aspect = 16.0f / 9.0f, n = 0.1f, f = 100;
    const Matrix4x4 p = Matrix4x4::perspective(fov, aspect, n, f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, n}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, f}).z, 1.0f, 1e-5f);
    // Half the height of the view at the near plane. Multiplied by the aspect ratio it gives half
    // the width, so the point below is the upper right corner.
    const float halfHeight = n * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    EXPECT_TRUE(near(p.multiplyPoint({halfHeight * aspect, halfHeight, n}), {1, 1, -1}));
    // Depth is not linear in distance: a point at 10 of 100 already maps to about 0.98.
    const float z = p.multiplyPoint({0, 0, 10}).z;
    EXPECT_GT(z, -1.0f);
    EXPECT_LT(z, 1.0f);
    EXPECT_FLOAT_EQ((p * Vector4(Vector3{0, 0, 10}, 1)).w, 10.0f); // in front: w > 0

    // The bounds come in pairs: left and right, bottom and top, near and far. The two points below
    // are opposite corners of that box.
    const Matrix4x4 o = Matrix4x4::orthographic(-2, 2, -1, 1, 0.5f, 50);
    EXPECT_TRUE(near(o.multiplyPoint({-2, -1, 0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(near(o.multiplyPoint({2, 1, 50}), {1, 1, 1}));
}

TEST(Matrix4x4Test, LookAt) {
    const struct {
        // The view column holds the expected camera coordinates: x to the right, y up, z ahead.
        // The last row looks along the up vector, where up cannot fix the roll, so it tests only a
        // point straight ahead.
        Vector3 eye, world, view;
    } cases[] = {
        {{0, 0, -10}, {0, 0, 0}, {0, 0, 10}}, {{0, 0, -10}, {1, 2, 0}, {1, 2, 10}},
        {{10, 0, 0}, {0, 0, 1}, {1, 0, 10}},  // facing -x: world +z is to the right
        {{0, 0, 10}, {1, 0, 0}, {-1, 0, 10}}, // facing back: world +x is to the left
        {{0, 10, 0}, {0, 0, 0}, {0, 0, 10}},  // straight down
    };
    for (const auto& c : cases) {
        const Matrix4x4 view = Matrix4x4::lookAt(c.eye, Vector3::zero(), Vector3::up());
        EXPECT_TRUE(near(view.multiplyPoint(c.world), c.view, 1e-4f));
    }
    const Vector3 eye{3, 4, -5}, target{-1, 0.5f, 2};
    // A view matrix undoes the camera's placement, so it must equal the inverse of a matrix that
    // moves and turns the camera to the same pose.
    const Matrix4x4 cameraToWorld =
        Matrix4x4::trs(eye, Quaternion::lookRotation(target - eye), Vector3::one());
    EXPECT_TRUE(near(Matrix4x4::lookAt(eye, target), cameraToWorld.inverse(), 1e-5f));
}

} // namespace
} // namespace kv
