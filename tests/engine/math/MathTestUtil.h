#pragma once
// Tolerance checks shared by the math tests.

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw::test {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

/// Same rotation (q and -q are the same rotation).
inline void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected,
                               float epsDegrees = 0.01f) {
    EXPECT_LE(Quaternion::Angle(actual, expected), epsDegrees)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ") vs ("
        << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w << ")";
}

}  // namespace cw::test
