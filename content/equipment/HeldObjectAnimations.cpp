#include "content/equipment/HeldObjectAnimations.h"

#include <array>
#include <memory>

#include "engine/animation/TransformClip.h"
#include "game/equipment/FPAnimator.h"
#include "game/equipment/FPMeleeAnimator.h"
#include "game/equipment/FPMeleeEventHandler.h"

namespace cw {
namespace {

using Mode = AnimatorConditionMode;

// Below and turned away from the view: where a drawn object comes from and a holstered one goes.
constexpr Vector3 kAwayPosition{0.05f, -0.35f, -0.05f};
constexpr Vector3 kAwayEuler{40, 0, 25};
constexpr float kDrawLength = 0.4f;
constexpr float kHolsterLength = 0.4f;

TransformClipPtr Clip(std::initializer_list<std::tuple<float, Vector3, Vector3>> keys) {
    auto clip = std::make_shared<TransformClip>();
    for (const auto& [time, position, euler] : keys) clip->AddKey(time, position, euler);
    return clip;
}

std::string S(std::string_view text) {
    return std::string(text);
}

// Adding a state may move the others: look states up again after every addition.
AnimatorState& State(AnimatorLayer& base, std::string_view name) {
    return base.states[static_cast<size_t>(base.FindState(name))];
}

// Draw, holster and idle: the part every held object shares.
AnimatorLayer& AddCommon(AnimatorController& c) {
    c.AddFloat(S(FPAnimator::kDrawSpeed), 1).AddFloat(S(FPAnimator::kHolsterSpeed), 1);
    c.AddTrigger(S(FPAnimator::kDraw)).AddTrigger(S(FPAnimator::kHolster));
    AnimatorLayer& base = c.AddLayer("Base");
    // A slow breath while nothing else plays.
    base.AddState("Idle", 3, true).clip =
        Clip({{0, {0, 0, 0}, {0, 0, 0}}, {1.5f, {0, 0.006f, 0}, {-0.6f, 0, 0}}, {3, {0, 0, 0}, {0, 0, 0}}});
    AnimatorState& draw = base.AddState(S(FPAnimator::kDraw), kDrawLength);
    draw.speedParameter = S(FPAnimator::kDrawSpeed);
    draw.clip = Clip({{0, kAwayPosition, kAwayEuler}, {kDrawLength, {0, 0, 0}, {0, 0, 0}}});
    draw.AddTransition("Idle").ExitTime(1);
    AnimatorState& holster = base.AddState(S(FPAnimator::kHolster), kHolsterLength);
    holster.speedParameter = S(FPAnimator::kHolsterSpeed);
    holster.clip = Clip({{0, {0, 0, 0}, {0, 0, 0}}, {kHolsterLength, kAwayPosition, kAwayEuler}});
    base.defaultState = S(FPAnimator::kHolster);
    base.AddAnyStateTransition(S(FPAnimator::kDraw))
        .When(Mode::If, S(FPAnimator::kDraw))
        .canTransitionToSelf = true;
    base.AddAnyStateTransition(S(FPAnimator::kHolster)).When(Mode::If, S(FPAnimator::kHolster));
    return base;
}

// A state that plays `clip` once from Idle on `trigger` and goes back to Idle at its end.
AnimatorState& AddAction(AnimatorLayer& base, const std::string& name, float length,
                         const std::string& trigger, TransformClipPtr clip) {
    AnimatorState& state = base.AddState(name, length);
    state.clip = std::move(clip);
    state.AddTransition("Idle").ExitTime(1);
    State(base, "Idle").AddTransition(name).When(Mode::If, trigger);
    return State(base, name);
}

AnimatorControllerPtr Build(HeldObjectKind kind) {
    auto c = std::make_shared<AnimatorController>();
    AddCommon(*c);
    AnimatorLayer& base = c->layers.front();
    switch (kind) {
        case HeldObjectKind::Plain:
        case HeldObjectKind::Torch:
            c->name = kind == HeldObjectKind::Torch ? "Torch" : "Held Object";
            break;
        case HeldObjectKind::Melee: {
            c->name = "Melee";
            c->AddFloat(S(FPMeleeAnimator::kHitSpeed), 1).AddFloat(S(FPMeleeAnimator::kMissSpeed), 1);
            c->AddTrigger(S(FPMeleeAnimator::kHit)).AddTrigger(S(FPMeleeAnimator::kMiss));
            // Raised back, brought down and across, then home.
            const auto swing = Clip({{0, {0, 0, 0}, {0, 0, 0}},
                                     {0.12f, {0.04f, 0.08f, -0.04f}, {-35, 10, -10}},
                                     {kSwingHitTime, {-0.08f, -0.06f, 0.12f}, {55, -15, 15}},
                                     {0.38f, {-0.1f, -0.12f, 0.06f}, {65, -20, 20}},
                                     {kSwingLength, {0, 0, 0}, {0, 0, 0}}});
            AnimatorState& hit =
                AddAction(base, S(FPMeleeAnimator::kHit), kSwingLength, S(FPMeleeAnimator::kHit), swing);
            hit.speedParameter = S(FPMeleeAnimator::kHitSpeed);
            hit.AddEvent(0.1f, S(FPMeleeEventHandler::kWooshEvent));
            hit.AddEvent(kSwingHitTime, S(FPMeleeEventHandler::kHitEvent));
            AnimatorState& miss =
                AddAction(base, S(FPMeleeAnimator::kMiss), kSwingLength, S(FPMeleeAnimator::kMiss), swing);
            miss.speedParameter = S(FPMeleeAnimator::kMissSpeed);
            miss.AddEvent(0.1f, S(FPMeleeEventHandler::kWooshEvent));
            break;
        }
        case HeldObjectKind::Bow: {
            c->name = "Bow";
            c->AddBool("Aim").AddTrigger("Release").AddFloat("Release Speed", 1);
            AnimatorState& aim = base.AddState("Aim", 0.5f);
            aim.clip = Clip({{0, {0, 0, 0}, {0, 0, 0}}, {0.5f, {-0.12f, 0.06f, -0.05f}, {0, -8, -20}}});
            State(base, "Idle").AddTransition("Aim").When(Mode::If, "Aim");
            aim.AddTransition("Idle").When(Mode::IfNot, "Aim");
            AnimatorState& release = base.AddState("Release", 0.35f);
            release.speedParameter = "Release Speed";
            release.clip = Clip({{0, {-0.12f, 0.06f, -0.05f}, {0, -8, -20}},
                                 {0.08f, {-0.12f, 0.07f, 0.02f}, {-6, -8, -20}},
                                 {0.35f, {0, 0, 0}, {0, 0, 0}}});
            release.AddTransition("Idle").ExitTime(1);
            State(base, "Aim").AddTransition("Release").When(Mode::If, "Release");
            break;
        }
        case HeldObjectKind::Spear: {
            c->name = "Spear";
            c->AddBool("Ready").AddTrigger("Throw").AddFloat("Throw Speed", 1);
            AnimatorState& ready = base.AddState("Ready", 0.4f);
            ready.clip = Clip({{0, {0, 0, 0}, {0, 0, 0}}, {0.4f, {0.02f, 0.12f, -0.15f}, {-20, 0, 0}}});
            State(base, "Idle").AddTransition("Ready").When(Mode::If, "Ready");
            ready.AddTransition("Idle").When(Mode::IfNot, "Ready");
            AnimatorState& toss = base.AddState("Throw", 0.45f);
            toss.speedParameter = "Throw Speed";
            toss.clip = Clip({{0, {0.02f, 0.12f, -0.15f}, {-20, 0, 0}},
                              {0.12f, {0, 0.05f, 0.35f}, {10, 0, 0}},
                              {0.45f, kAwayPosition, kAwayEuler}});
            toss.AddTransition("Idle").ExitTime(1);
            State(base, "Ready").AddTransition("Throw").When(Mode::If, "Throw");
            break;
        }
        case HeldObjectKind::Firearm: {
            c->name = "Firearm";
            c->AddTrigger("Fire").AddFloat("Fire Type", 0).AddFloat("Fire Speed", 1);
            base.AddState("Hold Pose", 0.3f).clip =
                Clip({{0, {0, 0, 0}, {0, 0, 0}}, {0.3f, {-0.2f, 0.08f, 0}, {0, 0, 0}}});
            AnimatorState& fire = AddAction(base, "Fire", 0.25f, "Fire",
                                            Clip({{0, {0, 0, 0}, {0, 0, 0}},
                                                  {0.04f, {0, 0.01f, -0.05f}, {-12, 0, 0}},
                                                  {0.25f, {0, 0, 0}, {0, 0, 0}}}));
            fire.speedParameter = "Fire Speed";
            break;
        }
    }
    return c;
}

}  // namespace

AnimatorControllerPtr HeldObjectController(HeldObjectKind kind) {
    static const std::array<AnimatorControllerPtr, 6> controllers = {
        Build(HeldObjectKind::Plain), Build(HeldObjectKind::Melee),   Build(HeldObjectKind::Bow),
        Build(HeldObjectKind::Spear), Build(HeldObjectKind::Firearm), Build(HeldObjectKind::Torch)};
    return controllers[static_cast<size_t>(kind)];
}

}  // namespace cw
