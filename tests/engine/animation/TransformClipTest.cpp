#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/Animator.h"
#include "engine/animation/TransformClip.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

using Mode = AnimatorConditionMode;

class Strikes : public Component, public AnimationEventReceiver {
public:
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs&) override {
        if (name != "On_Hit") return false;
        ++count;
        return true;
    }
    int count = 0;
};

// Idle rests; "Swing" (0.5 s, once) lifts the target by 0.1 m and turns it 90 degrees at
// 0.25 s, returns at 0.5 s and strikes at 0.25 s; "Raise" holds its end pose; a trigger
// plays each, and the swing goes back to Idle at its end.
std::shared_ptr<AnimatorController> SwingController(float fade = 0) {
    auto c = std::make_shared<AnimatorController>();
    c->AddTrigger("Swing").AddTrigger("Raise");
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", 1, true);
    auto swing = std::make_shared<TransformClip>();
    swing->AddKey(0, {0, 0, 0}, {0, 0, 0})
        .AddKey(0.25f, {0, 0.1f, 0}, {90, 0, 0})
        .AddKey(0.5f, {0, 0, 0}, {0, 0, 0});
    AnimatorState& s = base.AddState("Swing", 0.5f);
    s.clip = swing;
    s.AddEvent(0.25f, "On_Hit");
    s.AddTransition("Idle").ExitTime(1);
    auto raise = std::make_shared<TransformClip>();
    raise->AddKey(0, {0, 0, 0}, {0, 0, 0}).AddKey(0.2f, {0, 0, 0.3f}, {0, 0, 0});
    base.AddState("Raise", 0.2f).clip = raise;
    base.states[0].AddTransition("Swing").When(Mode::If, "Swing").Duration(fade);
    base.states[0].AddTransition("Raise").When(Mode::If, "Raise");
    return c;
}

class TransformClipTest : public test::EngineFixture {
protected:
    void Build(float fade = 0) {
        SceneObject& object = Make("Held");
        target = &Make("Model", &object.GetTransform());
        target->GetTransform().SetLocalPosition({1, 2, 3});
        animator = &object.AddComponent<Animator>(SwingController(fade));
        animator->SetPoseTarget(&target->GetTransform());
        strikes = &object.AddComponent<Strikes>();
        ASSERT_TRUE(animator->Controller()->Validate().empty());
    }
    Vector3 Offset() const { return target->GetTransform().LocalPosition() - Vector3{1, 2, 3}; }

    SceneObject* target = nullptr;
    Animator* animator = nullptr;
    Strikes* strikes = nullptr;
};

TEST(TransformClip, SamplesEachChannelAndAnEmptyChannelReadsZero) {
    TransformClip clip;
    clip.positionY.AddKey(0, 0);
    clip.positionY.AddKey(1, 2);
    clip.rotationZ = AnimationCurve::Linear(0, 0, 2, 40);
    EXPECT_FLOAT_EQ(clip.PositionAt(1).y, 2);
    EXPECT_FLOAT_EQ(clip.PositionAt(0.5f).x, 0);
    EXPECT_FLOAT_EQ(clip.EulerAt(1).z, 20);
    EXPECT_FLOAT_EQ(clip.EulerAt(5).z, 40) << "held after the last key";
    EXPECT_FLOAT_EQ(clip.Duration(), 2);
    EXPECT_FLOAT_EQ(TransformClip{}.Duration(), 0);
}

// The swing moves the target from its rest pose and back, its strike event fires once at
// its time, and the rest pose is kept once the state without clip plays again.
TEST_F(TransformClipTest, AStateWithAClipPosesTheTargetAndFiresItsEventsOnTime) {
    Build();
    Frames(2);
    EXPECT_NEAR(Offset().Magnitude(), 0, 1e-6f) << "Idle has no clip: the target rests";
    animator->SetTrigger("Swing");
    Frames(1);  // the transition is taken and the swing begins
    Frames(13);
    EXPECT_EQ(strikes->count, 0);
    EXPECT_GT(Offset().y, 0.08f);
    Frames(1);  // 0.25 s into the swing
    EXPECT_EQ(strikes->count, 1);
    EXPECT_NEAR(Offset().y, 0.1f, 0.005f);
    const Vector3 euler = target->GetTransform().LocalRotation().EulerAngles();
    EXPECT_NEAR(euler.x, 90, 2);
    Frames(40);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_EQ(strikes->count, 1);
    EXPECT_NEAR(Offset().Magnitude(), 0, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(target->GetTransform().LocalRotation(), Quaternion::Identity()), 0, 0.01f);
}

TEST_F(TransformClipTest, AClipPlayedOnceHoldsItsLastPose) {
    Build();
    animator->SetTrigger("Raise");
    Frames(60);
    EXPECT_NEAR(Offset().z, 0.3f, 1e-5f);
}

TEST_F(TransformClipTest, ACrossFadeBlendsFromTheRestPoseIntoTheClip) {
    Build(0.25f);
    animator->SetTrigger("Swing");
    Frames(1);
    ASSERT_TRUE(animator->IsInTransition(0));
    Frames(7);
    ASSERT_TRUE(animator->IsInTransition(0));
    // Eight frames into the fade and into the clip: the clip's lift then, weighted by the fade.
    const float t = 8 * kFrame;
    const TransformClip& clip = *animator->Controller()->layers[0].states[1].clip;
    EXPECT_NEAR(Offset().y, clip.PositionAt(t).y * (t / 0.25f), 0.002f);
    EXPECT_GT(Offset().y, 0.01f);
}

TEST_F(TransformClipTest, WithoutATargetOrWhenTheTargetDiesNothingIsPosed) {
    Build();
    engine->DestroyImmediate(target);
    target = nullptr;
    animator->SetTrigger("Swing");
    Frames(20);
    EXPECT_EQ(animator->PoseTarget(), nullptr);
    EXPECT_EQ(strikes->count, 1) << "the events go on";
}

}  // namespace
}  // namespace cw
