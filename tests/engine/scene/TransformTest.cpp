/*
 * Checks the transform hierarchy: conversion between world and local space, re-parenting, sibling
 * order, and how a parent's active state reaches its children. Several tests share a parent that
 * is moved, rotated about three axes and scaled, so a conversion that skips or misorders one of
 * these steps gives a wrong point. Vectors are compared with a tolerance because rotations are
 * inexact in floating point.
 */
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class Transforms : public test::EngineFixture {
protected:
    // A rotated, scaled, moved parent.
    SceneObject& parent = [this]() -> SceneObject& {
        // Runs while the fixture is constructed, so Make has to work before SetUp. The scale is
        // the same on each axis, which keeps a rotated child free of shear.
        SceneObject& p = Make("parent");
        p.GetTransform().SetPosition({1, 2, 3});
        p.GetTransform().SetRotation(Quaternion::Euler(10, 90, 30));
        p.GetTransform().SetLocalScale({2, 2, 2});
        return p;
    }();
};

TEST_F(Transforms, ForwardOfYawNinetyIsRight) {
    SceneObject& o = Make();
    o.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    ExpectNear(o.GetTransform().Forward(), {1, 0, 0});
}

TEST_F(Transforms, WorldLocalRoundTripUnderRotatedScaledParent) {
    SceneObject& child = Make("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0.5f, -1, 2});
    const Vector3 world = child.GetTransform().Position();
    ExpectNear(parent.GetTransform().InverseTransformPoint(world), {0.5f, -1, 2});
    child.GetTransform().SetPosition({7, 8, 9});
    ExpectNear(child.GetTransform().Position(), {7, 8, 9});
    const Vector3 v{1, 2, 3};
    ExpectNear(parent.GetTransform().InverseTransformVector(parent.GetTransform().TransformVector(v)), v);
    ExpectNear(parent.GetTransform().InverseTransformDirection(parent.GetTransform().TransformDirection(v)),
               v);
    // The matrix agrees with the point transform.
    ExpectNear(child.GetTransform().LocalToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {7, 8, 9});
}

TEST_F(Transforms, SetParentKeepsWorldPoseOrLocalPoseWhenAsked) {
    SceneObject& o = Make("o");
    o.GetTransform().SetPosition({4, 5, 6});
    o.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
    o.GetTransform().SetParent(&parent.GetTransform());
    ExpectNear(o.GetTransform().Position(), {4, 5, 6});
    const Quaternion r = o.GetTransform().Rotation();
    // Compared by angle, since a quaternion and its negative stand for the same rotation.
    EXPECT_NEAR(Quaternion::Angle(r, Quaternion::Euler(0, 45, 0)), 0.0f, 0.05f);
    // Under a parent scaled by 2, the local scale has to become 0.5 for the world scale to stay 1.
    ExpectNear(o.GetTransform().LossyScale(), {1, 1, 1});

    SceneObject& k = Make("k");
    k.GetTransform().SetLocalPosition({1, 0, 0});
    k.GetTransform().SetParent(&parent.GetTransform(), false);
    // With false the local values stay, so the object moves in the world instead.
    ExpectNear(k.GetTransform().LocalPosition(), {1, 0, 0});
}

TEST_F(Transforms, SiblingOrderAndMoveToFirst) {
    SceneObject& a = Make("a", &parent.GetTransform());
    SceneObject& b = Make("b", &parent.GetTransform());
    SceneObject& c = Make("c", &parent.GetTransform());
    EXPECT_EQ(c.GetTransform().GetSiblingIndex(), 2);
    // The order becomes c, a, b, which raises the index of a and b by one.
    c.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(parent.GetTransform().GetChild(0), &c.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(b.GetTransform().GetSiblingIndex(), 2);
}

TEST_F(Transforms, ReparentingUnderInactiveParentDeactivates) {
    SceneObject& o = Make("o");
    parent.SetActive(false);
    o.GetTransform().SetParent(&parent.GetTransform());
    EXPECT_FALSE(o.ActiveInHierarchy());
    EXPECT_TRUE(o.ActiveSelf());
    // The object kept its own active flag, so leaving the inactive parent is enough to make it
    // active again.
    o.GetTransform().SetParent(nullptr);
    EXPECT_TRUE(o.ActiveInHierarchy());
}

TEST_F(Transforms, ParentingIntoItsOwnChildIsRefused) {
    SceneObject& child = Make("child", &parent.GetTransform());
    // Accepting this would close a loop, and a walk up the parents would never reach a root.
    parent.GetTransform().SetParent(&child.GetTransform());
    EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
}

}  // namespace
}  // namespace cw
