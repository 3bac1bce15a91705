/*
 * Checks a 4x4 matrix type against the vector and quaternion types it must agree with, then its
 * inverse, projection and view matrices. Vectors multiply on the right, so the rightmost matrix of
 * a product acts first. Camera space has +Z forward, and projected depth runs from -1 at the near
 * plane to 1 at the far plane.
 */
#include <gtest/gtest.h>

#include "engine/math/Matrix4x4.h"
#include "tests/engine/math/MathTestUtil.h"

namespace cw {
namespace {

using test::ExpectNear;

// GoogleTest builds a new fixture for each test. Members initialise in declaration order, so trs
// must stay below the position, rotation and scale it is made from. The scale is uneven, so that
// swapping scale and rotation would show, and has no zero, so that an inverse exists.
class Matrices : public ::testing::Test {
protected:
    const Vector3 position{3, -2, 5};
    const Quaternion rotation = Quaternion::Euler(30, 60, -20);
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[4] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 2}, {10, -10, 0.1f}};
};

TEST_F(Matrices, ColumnMajorLayoutAndElementAccess) {
    const Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
    // An element sits at row + 4 * column, so m[12] is row 0 of column 3, and At(1, 3) is m[13].
    EXPECT_EQ(t.m[12], 7);  // translation lives in the last column, as OpenGL expects
    EXPECT_EQ(t.At(1, 3), 8);
    EXPECT_EQ(t.Transpose().At(3, 2), 9);
}

TEST_F(Matrices, TrsMatchesScaleThenRotateThenTranslate) {
    for (const Vector3& p : points) {
        ExpectNear(trs.MultiplyPoint3x4(p), rotation * Vector3::Scale(scale, p) + position, 1e-4f);
        // MultiplyPoint also divides by w. A TRS matrix keeps w at 1, so both point methods agree
        // here, while MultiplyVector leaves the translation out.
        ExpectNear(trs.MultiplyPoint(p), rotation * Vector3::Scale(scale, p) + position, 1e-4f);
        ExpectNear(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-4f);
    }
    const Matrix4x4 composed =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    EXPECT_TRUE(Approximately(composed, trs, 1e-5f));
}

TEST_F(Matrices, InverseUndoesTrs) {
    const Matrix4x4 inv = trs.Inverse();
    EXPECT_TRUE(Approximately(trs * inv, Matrix4x4::Identity(), 1e-5f));
    EXPECT_TRUE(Approximately(inv * trs, Matrix4x4::Identity(), 1e-5f));
    for (const Vector3& p : points) ExpectNear(inv.MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f);
    // Rotation and translation leave volume alone, so the determinant is the product of the
    // scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(trs.Determinant(), scale.x * scale.y * scale.z, 1e-4f);
}

TEST_F(Matrices, SingularInverseIsZero) {
    // A zero scale flattens the y axis and the determinant is 0. Callers can detect the zero
    // matrix, whereas dividing by that determinant would spread infinities or NaN.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).Inverse(), Matrix4x4::Zero());
}

TEST_F(Matrices, PerspectiveLookAtPutsATargetAtClipCentre) {
    const Vector3 eye{4, 3, -7}, target{-2, 1, 6};
    const Matrix4x4 view = Matrix4x4::LookAt(eye, target, Vector3::Up());
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    // View space looks down +Z: the target is straight ahead at its distance.
    ExpectNear(view.MultiplyPoint3x4(target), {0, 0, Vector3::Distance(eye, target)}, 1e-4f);
    // The product applies the view first and then the projection, and the divide by w gives
    // normalised screen coordinates.
    const Vector3 ndc = (proj * view).MultiplyPoint(target);
    EXPECT_NEAR(ndc.x, 0, 1e-5f);
    EXPECT_NEAR(ndc.y, 0, 1e-5f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
    // A point above the target in the world is above the centre on screen; one to the right, right.
    EXPECT_GT((proj * view).MultiplyPoint(target + Vector3::Up()).y, 0);
    // Up cross forward is right in this left-handed space; swapping the operands would point left.
    const Vector3 right = Vector3::Cross(Vector3::Up(), (target - eye).Normalized());
    EXPECT_GT((proj * view).MultiplyPoint(target + right).x, 0);
}

TEST_F(Matrices, PerspectiveMapsNearAndFarToTheDepthRange) {
    // With a 90 degree field of view, half the height at depth d is d * tan(45) = d.
    const Matrix4x4 proj = Matrix4x4::Perspective(90, 1, 0.5f, 100);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 0.5f}).z, -1, 1e-5f);
    EXPECT_NEAR(proj.MultiplyPoint({0, 0, 100}).z, 1, 1e-4f);
    // At 90 degrees the frustum edge at depth d is at height d.
    EXPECT_NEAR(proj.MultiplyPoint({0, 10, 10}).y, 1, 1e-5f);
}

TEST_F(Matrices, OrthoMapsTheBoxToTheCube) {
    // The arguments are left, right, bottom, top, near and far. Each range maps linearly: depth
    // 1..11 is scaled by 2 / 10, so 1 lands on -1 and 11 on 1.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    ExpectNear(o.MultiplyPoint({-4, -2, 1}), {-1, -1, -1});
    ExpectNear(o.MultiplyPoint({4, 2, 11}), {1, 1, 1});
}

TEST_F(Matrices, LookAtViewIsTheInverseOfTheCameraPose) {
    const Vector3 eye{1, 2, 3};
    const Quaternion pose = Quaternion::LookRotation(Vector3{5, -1, 2} - eye);
    const Matrix4x4 view = Matrix4x4::LookAt(eye, {5, -1, 2});
    // The pose takes camera space to the world and the view goes the other way. The pose needs
    // unit scale, as a view matrix only turns and moves.
    EXPECT_TRUE(Approximately(view, Matrix4x4::TRS(eye, pose, Vector3::One()).Inverse(), 1e-5f));
}

}  // namespace
}  // namespace cw
