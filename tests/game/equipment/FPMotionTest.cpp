/*
 * Tests how a held weapon moves in the hands: sway against the look, a pose for what the player is
 * doing, bobbing while walking or aiming, and the dip on landing. Each test sets the player's
 * state on the hub, steps frames, and reads either the pivot's local position or the offset that
 * the motion has chosen. The fixture switches off the bobs and clears the idle offset, so a
 * movement seen in a test comes from what that test turned on. Since the pivot rests at zero under
 * an inserted root, its position can be read directly as the deviation from rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Layers.h"
#include "game/equipment/FPMotion.h"
#include "tests/game/equipment/EquipmentScene.h"

namespace cw::test {
namespace {

// A held weapon with its motion: pivot and model under the object, nothing configured, so
// each test turns on only what it looks at.
class FPMotionTest : public EquipmentScene {
public:
    void SetUp() override {
        BuildPlayer();
        // The object gets its parts and settings within one Build callback, so it is complete
        // before the manager looks for it below.
        engine->Build([&] {
            SceneObject& object = Make("Spear", &manager->GameObject().GetTransform());
            weapon = &object.AddComponent<FPWeaponBase>();
            weapon->m_ObjectName = "Spear";
            pivot = &Make("Pivot", &object.GetTransform());
            // Three different coordinates, none of them zero, so the root can be shown to have
            // taken over the pivot's place and not merely some default.
            pivot->GetTransform().SetLocalPosition({0.1f, 0.2f, 0.3f});
            SceneObject& model = Make("Model", &pivot->GetTransform());
            motion = &object.AddComponent<FPMotion>();
            motion->m_Pivot = Handle<SceneObject>(pivot);
            motion->m_Model = Handle<SceneObject>(&model);
            for (TrigonometricBob* bob : {&motion->m_WalkBob, &motion->m_AimBob, &motion->m_RunBob})
                bob->m_Enabled = false;
            // With no idle offset the pose for standing is the zero position, which the tests use
            // as their reference.
            motion->m_IdleOffset.m_Position = {0, 0, 0};
        });
        manager->Awake();  // the new object under the manager is found (as the level builds it)
        hub->Aim.AddStartTryer(TryerDelegate::Bind<&FPMotionTest::Agree>(this));
        // A player who is not on the ground would get the pose for being in the air; the tests
        // start from standing.
        hub->IsGrounded.Set(true);
        Equip(Item("Spear"));
    }
    bool Agree() { return true; }

    // Relative to the root, so it is zero at rest wherever the weapon or the camera is.
    Vector3 PivotPosition() const { return pivot->GetTransform().LocalPosition(); }

    FPWeaponBase* weapon = nullptr;
    SceneObject* pivot = nullptr;
    FPMotion* motion = nullptr;
};

TEST_F(FPMotionTest, ThePivotSitsUnderARootAtItsOwnPlaceAndRestsThere) {
    // Root is put between the weapon and the pivot and takes the pivot's old position, while the
    // pivot goes to zero beneath it. The motion can then write the pivot's position outright
    // without losing its place on the weapon.
    Transform* root = pivot->GetTransform().Parent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GameObject().Name(), "Root");
    EXPECT_EQ(root->Parent(), &weapon->GetTransform());
    EXPECT_NEAR((root->LocalPosition() - Vector3{0.1f, 0.2f, 0.3f}).Magnitude(), 0, 1e-5f);

    // Nothing enabled: looking and moving leave the pivot exactly at its rest pose.
    hub->LookInput.Set({3, -2});
    hub->Velocity.Set({4, 0, 0});
    hub->Walk.ForceStart();
    Frames(30);
    // The comparison is exact, not near: with everything off, 30 frames must not leave even a
    // small remainder.
    EXPECT_EQ(PivotPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(pivot->GetTransform().LocalRotation(), Quaternion::Identity());
}

TEST_F(FPMotionTest, TheSwayLagsBehindTheLookAndSettlesAtItsMagnitude) {
    // The two magnitudes differ, so a mix-up of the axes would show: a look of (1, 1) has to
    // settle at (-0.01, -0.02).
    motion->m_MovementSway = {{0, 0}, true, {0.01f, 0.02f}, 10};
    hub->LookInput.Set({1, 1});
    Frames(1);
    // After one frame the pivot has gone only part of the way to -0.01. The lag is what makes it a
    // sway, and 120 frames later the rest of the way is done.
    const float first = PivotPosition().x;
    EXPECT_LT(first, 0) << "moves against the look";
    EXPECT_GT(first, -0.01f) << "but lags behind it";
    Frames(120);
    EXPECT_NEAR(PivotPosition().x, -0.01f, 1e-4f);
    EXPECT_NEAR(PivotPosition().y, -0.02f, 1e-4f);

    // With the inventory open the look counts as still.
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Normal));
    Frames(120);
    EXPECT_NEAR(PivotPosition().x, 0, 1e-4f);
}

// First match wins: holstering, ladder, too close, running, aiming, grounded, else in the air.
TEST_F(FPMotionTest, ThePoseFollowsWhatThePlayerDoesInOrder) {
    SceneObject& ladder = Make("Ladder");
    SceneObject& wall = Make("Wall");
    struct Case {
        const char* name;
        bool ladder, run, aim, grounded, close, forbids;
        // The chosen offset is compared by its address, so the result does not depend on the
        // offsets having different values or on how far the pivot has moved.
        const TransformOffset* expected;
    };
    const TransformOffset* idle = &motion->m_IdleOffset;
    // Most cases set more than one condition, to show which wins: the running one also aims, the
    // aiming one is off the ground, the ladder one runs and aims too. At the wall the same running
    // player gets m_TooCloseOffset or m_RunOffset depending on the weapon's flag alone.
    const Case cases[] = {
        {"standing", false, false, false, true, false, false, idle},
        {"in the air", false, false, false, false, false, false, &motion->m_JumpOffset},
        {"running", false, true, true, true, false, false, &motion->m_RunOffset},
        {"aiming", false, false, true, false, false, false, &motion->m_AimOffset},
        {"on a ladder beats running and aiming", true, true, true, false, false, false,
         &motion->m_OnLadderOffset},
        {"at a wall with a weapon that forbids it", false, true, false, true, true, true,
         &motion->m_TooCloseOffset},
        {"at a wall with a weapon that may", false, true, false, true, true, false, &motion->m_RunOffset},
    };
    for (const Case& c : cases) {
        // All inputs are written again for each case, so nothing from the one before can decide
        // the pose.
        hub->NearLadders.clear();
        if (c.ladder) hub->NearLadders.emplace_back(&ladder);
        c.run ? hub->Run.ForceStart() : hub->Run.ForceStop();
        c.aim ? hub->Aim.ForceStart() : hub->Aim.ForceStop();
        hub->IsGrounded.Set(c.grounded);
        weapon->m_UseWhileNearObjects = !c.forbids;
        hub->IsCloseToAnObject.Set(c.close);
        // Closeness alone does not say what is in front, so the ray has to name the wall; when the
        // player is not close there is no ray at all.
        auto ray = std::make_shared<RaycastData>();
        ray->HitObject = Handle<SceneObject>(&wall);
        hub->RaycastData.Set(c.close ? ray : nullptr);
        Frames(1);
        EXPECT_EQ(motion->CurrentOffset(), c.expected) << c.name;
    }
}

TEST_F(FPMotionTest, ACreaturesHitBoxOrALadderInFrontIsNotAWall) {
    const int hitbox = 12;
    // The creature is told apart by its layer and the ladder by its tag, so each of the two needs
    // its own mark. NearLadders stays empty, which keeps the pose for being on a ladder out of it.
    Layers::SetLayerName(hitbox, "Hitbox");
    SceneObject& creature = Make("Deer");
    creature.SetLayer(hitbox);
    SceneObject& ladder = Make("Ladder");
    ladder.SetTag("Ladder");
    weapon->m_UseWhileNearObjects = false;
    hub->IsCloseToAnObject.Set(true);
    for (SceneObject* object : {&creature, &ladder}) {
        auto ray = std::make_shared<RaycastData>();
        ray->HitObject = Handle<SceneObject>(object);
        hub->RaycastData.Set(ray);
        Frames(1);
        EXPECT_EQ(motion->CurrentOffset(), &motion->m_IdleOffset) << object->Name();
    }
    // The name is set through a static call and not on this scene, so the test clears it at its
    // end. The checks in the loop do not stop the test, so this line is reached even when one
    // fails.
    Layers::SetLayerName(hitbox, "");
}

TEST_F(FPMotionTest, SwitchingPosesContinuesFromWhereTheOldOneHadGot) {
    motion->m_RunOffset.m_Position = {0, -0.2f, 0};
    motion->m_AimOffset.m_Position = {-0.2f, 0, 0};
    hub->Run.ForceStart();
    // Six frames are meant to catch the pose on its way: past -0.01, but not yet at -0.2.
    Frames(6);
    const Vector3 reached = PivotPosition();
    ASSERT_LT(reached.y, -0.01f);
    ASSERT_GT(reached.y, -0.2f);
    hub->Run.ForceStop();
    hub->Aim.ForceStart();
    Frames(1);
    // The blend starts from the position reached, not from the start or end of the old pose, so
    // one frame moves the pivot by less than 0.05 even though the target has changed axis.
    EXPECT_LT((PivotPosition() - reached).Magnitude(), 0.05f) << "no jump back to rest";
    EXPECT_LT(PivotPosition().x, reached.x) << "and on towards the aim pose";

    // While holstering the object goes back to rest whatever the player does.
    ASSERT_TRUE(hub->ChangeEquippedItem.Try(nullptr, false));
    Frames(1);
    EXPECT_EQ(motion->CurrentOffset(), &motion->m_IdleOffset);
}

TEST_F(FPMotionTest, AimingStandingStillCoolsTheAimBobAndAimingOnTheMoveBobsWithIt) {
    for (TrigonometricBob* bob : {&motion->m_WalkBob, &motion->m_AimBob}) {
        bob->m_Enabled = true;
        // Both bobs start part-way through their cycle, so there is something to cool down.
        bob->m_Time = 0.2f;
    }
    hub->Aim.ForceStart();
    hub->Walk.ForceStart();
    // A speed of 0.5 still counts as standing although Walk is active, while the 4 used below
    // counts as moving: the speed decides, not the activity.
    hub->Velocity.Set({0.5f, 0, 0});
    Frames(120);
    EXPECT_NEAR(motion->m_AimBob.Time(), 0, 1e-3f) << "standing still: cooled down";

    hub->Velocity.Set({4, 0, 0});
    Frames(5);
    EXPECT_GT(motion->m_AimBob.Time(), 0.01f) << "moving: bobs";
    EXPECT_NEAR(motion->m_WalkBob.Time(), 0, 1e-3f) << "the walk bob cools down while aiming";
}

TEST_F(FPMotionTest, ALandingDipsAndComesBackOnlyWhileDrawn) {
    motion->m_LandBob.m_MaxBobDuration = 0.2f;
    motion->m_LandBob.m_MaxBobAmount = -0.1f;
    // The flat curve keeps the full 0.2 s, and the linear one puts the deepest point at the end of
    // that time, where the dip is close to -0.1.
    motion->m_LandBob.m_DurationCurve = AnimationCurve::Flat(1);
    motion->m_LandBob.m_DisplacementCurve = AnimationCurve::Linear(0, 0, 1, 1);
    hub->Land.Send(12);
    Frames(12);  // 0.2 s: the deepest point
    EXPECT_LT(PivotPosition().y, -0.08f);
    Frames(30);
    EXPECT_EQ(motion->m_LandBob.Value, 0);
    EXPECT_NEAR(PivotPosition().y, 0, 1e-6f);

    ASSERT_TRUE(hub->ChangeEquippedItem.Try(nullptr, true));
    // The holster takes effect over a frame, so the landing is sent after it.
    Frames(1);
    hub->Land.Send(12);
    Frames(6);
    EXPECT_EQ(motion->m_LandBob.Value, 0) << "a holstered object does not dip";
}

}  // namespace
}  // namespace cw::test
