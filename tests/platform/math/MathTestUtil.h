/*
 * Gives the math tests readable failure output and comparisons with a tolerance. The PrintTo
 * overloads stand in namespace kv beside the types they print, because GoogleTest finds them by
 * argument-dependent lookup. The comparisons return an AssertionResult, so a failing EXPECT_TRUE
 * shows the values and not just "false". The functions are inline so that several test files can
 * include the header.
 */
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

namespace kv {

inline void PrintTo(Vector2 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(Vector3 v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace kv

namespace kv::test {

// The tolerance bounds the length of the difference, not each component. A NaN component makes the
// comparison false and so counts as a mismatch.
inline ::testing::AssertionResult near(kv::Vector3 a, kv::Vector3 b, float tol = 1e-5f) {
    if ((a - b).magnitude() <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b);
}

// Same rotation (q and -q count as equal), compared by the vectors they rotate.
inline ::testing::AssertionResult sameRotation(kv::Quaternion a, kv::Quaternion b,
                                               float tol = 1e-5f) {
    // Rotating is linear, so agreement on the three axes carries over to other vectors, with an
    // error that grows with their length.
    for (kv::Vector3 v : {kv::Vector3::right(), kv::Vector3::up(), kv::Vector3::forward()}) {
        if ((a * v - b * v).magnitude() > tol) {
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(a) << " vs " << ::testing::PrintToString(b)
                   << " differ on " << ::testing::PrintToString(v);
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult near(const kv::Matrix4x4& a, const kv::Matrix4x4& b,
                                       float tol = 1e-5f) {
    // Stops at the first element out of tolerance. The reported index counts in storage order, so
    // in a column-major matrix element 12 is row 0, column 3.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(a.m[i] - b.m[i]) > tol) {
            return ::testing::AssertionFailure()
                   << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace kv::test
