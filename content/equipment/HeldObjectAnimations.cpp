/*
 * Builds in code the animator controllers for objects held in first person, one for each kind.
 * Build starts from the draw, holster and idle states of AddCommon and adds the states, parameters
 * and timed events of the kind. The parameter names come from the animator classes, the event
 * names from the event handlers and FPHitscan, so both sides must keep using the same constants.
 * Poses are offsets from the resting pose, which is zero. HeldObjectController builds the set once
 * and hands out shared pointers.
 */
#include "content/equipment/HeldObjectAnimations.h"

#include <array>
#include <memory>

#include "engine/animation/TransformClip.h"
#include "game/equipment/FPAnimator.h"
#include "game/equipment/FPBowAnimator.h"
#include "game/equipment/FPHitscan.h"
#include "game/equipment/FPHitscanAnimator.h"
#include "game/equipment/FPHitscanEventHandler.h"
#include "game/equipment/FPMeleeAnimator.h"
#include "game/equipment/FPMeleeEventHandler.h"
#include "game/equipment/FPSpearAnimator.h"

namespace cw {
namespace {

using Mode = AnimatorConditionMode;

// Below and turned away from the view: where a drawn object comes from and a holstered one goes.
constexpr Vector3 kAwayPosition{0.05f, -0.35f, -0.05f};
constexpr Vector3 kAwayEuler{40, 0, 25};
// Lengths are in seconds at speed 1; the speed parameters scale them, so a draw speed of 2 brings
// the object up in 0.2 s.
constexpr float kDrawLength = 0.4f;
constexpr float kHolsterLength = 0.4f;
// The firearm's reload; its held object waits as long before the rounds are in.
constexpr float kReloadLength = kFirearmReloadLength;

// Each key is a time, a position and Euler angles in degrees. Keys are listed in rising time, with
// the last one at the length of the state that plays the clip.
TransformClipPtr Clip(std::initializer_list<std::tuple<float, Vector3, Vector3>> keys) {
    auto clip = std::make_shared<TransformClip>();
    for (const auto& [time, position, euler] : keys) clip->AddKey(time, position, euler);
    return clip;
}

// The shared names are string views, which do not convert to std::string by themselves.
std::string S(std::string_view text) {
    return std::string(text);
}

// Adding a state may move the others: look states up again after every addition.
AnimatorState& State(AnimatorLayer& base, std::string_view name) {
    // The name must belong to a state already added: the index is used unchecked. The reference
    // holds only until the next AddState.
    return base.states[static_cast<size_t>(base.FindState(name))];
}

// Draw, holster and idle: the part every held object shares.
AnimatorLayer& AddCommon(AnimatorController& c) {
    // The speeds start at 1, so the clips play at their written pace until an animator sets
    // something else.
    c.AddFloat(S(FPAnimator::kDrawSpeed), 1).AddFloat(S(FPAnimator::kHolsterSpeed), 1);
    c.AddTrigger(S(FPAnimator::kDraw)).AddTrigger(S(FPAnimator::kHolster));
    AnimatorLayer& base = c.AddLayer("Base");
    // A slow breath while nothing else plays.
    base.AddState("Idle", 3, true).clip =
        Clip({{0, {0, 0, 0}, {0, 0, 0}}, {1.5f, {0, 0.006f, 0}, {-0.6f, 0, 0}}, {3, {0, 0, 0}, {0, 0, 0}}});
    // This reference is finished with before the holster state is added, which may move it.
    AnimatorState& draw = base.AddState(S(FPAnimator::kDraw), kDrawLength);
    draw.speedParameter = S(FPAnimator::kDrawSpeed);
    draw.clip = Clip({{0, kAwayPosition, kAwayEuler}, {kDrawLength, {0, 0, 0}, {0, 0, 0}}});
    // An exit time of 1 is the end of the clip, so Idle takes over once the object has reached the
    // resting pose.
    draw.AddTransition("Idle").ExitTime(1);
    AnimatorState& holster = base.AddState(S(FPAnimator::kHolster), kHolsterLength);
    holster.speedParameter = S(FPAnimator::kHolsterSpeed);
    holster.clip = Clip({{0, {0, 0, 0}, {0, 0, 0}}, {kHolsterLength, kAwayPosition, kAwayEuler}});
    // The controller starts holstered. That state has no transition of its own to Idle, so the
    // object stays away until the draw trigger fires.
    base.defaultState = S(FPAnimator::kHolster);
    // Drawing may interrupt any state, itself included: a second trigger during a draw starts it
    // again from below.
    base.AddAnyStateTransition(S(FPAnimator::kDraw))
        .When(Mode::If, S(FPAnimator::kDraw))
        .canTransitionToSelf = true;
    // Holstering can likewise cut off a swing or a reload, but it is not set to restart itself.
    base.AddAnyStateTransition(S(FPAnimator::kHolster)).When(Mode::If, S(FPAnimator::kHolster));
    return base;
}

// A state that plays `clip` once from Idle on `trigger` and goes back to Idle at its end.
AnimatorState& AddAction(AnimatorLayer& base, const std::string& name, float length,
                         const std::string& trigger, TransformClipPtr clip) {
    AnimatorState& state = base.AddState(name, length);
    state.clip = std::move(clip);
    state.AddTransition("Idle").ExitTime(1);
    // Only Idle gets a way in here; a kind with another resting state must add its own transition,
    // as the firearm does.
    State(base, "Idle").AddTransition(name).When(Mode::If, trigger);
    // Looked up again for the caller, who may add events or a speed parameter, but must do so
    // before adding another state.
    return State(base, name);
}

AnimatorControllerPtr Build(HeldObjectKind kind) {
    auto c = std::make_shared<AnimatorController>();
    AddCommon(*c);
    // AddCommon has added the only layer, so the front one is the base that the kinds extend.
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
            // The pose at kSwingHitTime and the hit event use the same constant, so the blow lands
            // as the weapon comes down. The constant has to stay between 0.12 and 0.38, and
            // kSwingLength above 0.38, to keep the keys in order.
            AnimatorState& hit =
                AddAction(base, S(FPMeleeAnimator::kHit), kSwingLength, S(FPMeleeAnimator::kHit), swing);
            hit.speedParameter = S(FPMeleeAnimator::kHitSpeed);
            hit.AddEvent(0.1f, S(FPMeleeEventHandler::kWooshEvent));
            hit.AddEvent(kSwingHitTime, S(FPMeleeEventHandler::kHitEvent));
            // A miss shares the very same clip object with the hit, so a change to the swing shows
            // in both. It plays the woosh but sends no hit event.
            AnimatorState& miss =
                AddAction(base, S(FPMeleeAnimator::kMiss), kSwingLength, S(FPMeleeAnimator::kMiss), swing);
            miss.speedParameter = S(FPMeleeAnimator::kMissSpeed);
            miss.AddEvent(0.1f, S(FPMeleeEventHandler::kWooshEvent));
            break;
        }
        case HeldObjectKind::Bow: {
            c->name = "Bow";
            c->AddBool(S(FPBowAnimator::kAim))
                .AddTrigger(S(FPBowAnimator::kRelease))
                .AddFloat(S(FPBowAnimator::kReleaseSpeed), 1);
            // No exit time: the last pose is held until the release trigger fires or the aim flag
            // drops.
            base.AddState("Aim", 0.5f).clip =
                Clip({{0, {0, 0, 0}, {0, 0, 0}}, {0.5f, {-0.12f, 0.06f, -0.05f}, {0, -8, -20}}});
            AnimatorState& release = base.AddState("Release", 0.35f);
            release.speedParameter = S(FPBowAnimator::kReleaseSpeed);
            // The first key repeats the last pose of Aim, so the bow does not jump when the string
            // is let go. Change the two together.
            release.clip = Clip({{0, {-0.12f, 0.06f, -0.05f}, {0, -8, -20}},
                                 {0.08f, {-0.12f, 0.07f, 0.02f}, {-6, -8, -20}},
                                 {0.35f, {0, 0, 0}, {0, 0, 0}}});
            release.AddTransition("Idle").ExitTime(1);
            // A shot lowers the aim and looses in the same frame: the release is taken first.
            State(base, "Aim").AddTransition("Release").When(Mode::If, S(FPBowAnimator::kRelease));
            State(base, "Aim").AddTransition("Idle").When(Mode::IfNot, S(FPBowAnimator::kAim));
            State(base, "Idle").AddTransition("Aim").When(Mode::If, S(FPBowAnimator::kAim));
            // Lets a release play even when the aim state was never entered or has already been
            // left.
            State(base, "Idle").AddTransition("Release").When(Mode::If, S(FPBowAnimator::kRelease));
            break;
        }
        case HeldObjectKind::Spear: {
            c->name = "Spear";
            c->AddBool(S(FPSpearAnimator::kReady))
                .AddTrigger(S(FPSpearAnimator::kThrow))
                .AddFloat(S(FPSpearAnimator::kThrowSpeed), 1);
            // Like the bow's aim, this raises the spear and then waits there for the throw or for
            // the ready flag to drop.
            base.AddState("Ready", 0.4f).clip =
                Clip({{0, {0, 0, 0}, {0, 0, 0}}, {0.4f, {0.02f, 0.12f, -0.15f}, {-20, 0, 0}}});
            AnimatorState& toss = base.AddState("Throw", 0.45f);
            toss.speedParameter = S(FPSpearAnimator::kThrowSpeed);
            // Starts from the final pose of Ready and ends at the away pose instead of the resting
            // one, since the spear has left the hand. Idle follows at the end.
            toss.clip = Clip({{0, {0.02f, 0.12f, -0.15f}, {-20, 0, 0}},
                              {0.12f, {0, 0.05f, 0.35f}, {10, 0, 0}},
                              {0.45f, kAwayPosition, kAwayEuler}});
            toss.AddTransition("Idle").ExitTime(1);
            // A throw lowers the spear and throws it in the same frame: the throw is taken first.
            State(base, "Ready").AddTransition("Throw").When(Mode::If, S(FPSpearAnimator::kThrow));
            State(base, "Ready").AddTransition("Idle").When(Mode::IfNot, S(FPSpearAnimator::kReady));
            // Ready is the only way to Throw: unlike the bow, a throw trigger has no transition
            // from Idle.
            State(base, "Idle").AddTransition("Ready").When(Mode::If, S(FPSpearAnimator::kReady));
            break;
        }
        case HeldObjectKind::Firearm: {
            c->name = "Firearm";
            c->AddTrigger(S(FPHitscanAnimator::kFire))
                .AddFloat(S(FPHitscanAnimator::kFireType), 0)
                .AddFloat(S(FPHitscanAnimator::kFireSpeed), 1)
                .AddTrigger(S(FPHitscanAnimator::kReload));
            // Nothing here leads into this pose by a condition; it only has ways out, to Fire and
            // to Reload.
            base.AddState(S(FPHitscanAnimator::kHoldPose), 0.3f).clip =
                Clip({{0, {0, 0, 0}, {0, 0, 0}}, {0.3f, {-0.2f, 0.08f, 0}, {0, 0, 0}}});
            // The case leaves the port as the slide comes back.
            AnimatorState& fire =
                AddAction(base, S(FPHitscanAnimator::kFire), 0.25f, S(FPHitscanAnimator::kFire),
                          Clip({{0, {0, 0, 0}, {0, 0, 0}},
                                {0.04f, {0, 0.01f, -0.05f}, {-12, 0, 0}},
                                {0.25f, {0, 0, 0}, {0, 0, 0}}}));
            fire.speedParameter = S(FPHitscanAnimator::kFireSpeed);
            // The event comes at 0.03 s, just before the recoil peaks at 0.04 s, and its text
            // argument tells the handler which object to spawn.
            fire.AddEvent(0.03f, S(FPHitscanEventHandler::kSpawnObjectEvent), S(FPHitscan::kShellEvent));
            // AddAction linked Fire to Idle only, so the hold pose needs its own way in. The shot
            // still ends in Idle, not back in the hold pose.
            State(base, S(FPHitscanAnimator::kHoldPose))
                .AddTransition(S(FPHitscanAnimator::kFire))
                .When(Mode::If, S(FPHitscanAnimator::kFire));
            // Tipped down and back up while the magazine is changed.
            AddAction(base, S(FPHitscanAnimator::kReload), kReloadLength, S(FPHitscanAnimator::kReload),
                      Clip({{0, {0, 0, 0}, {0, 0, 0}},
                            {0.3f, {0.02f, -0.08f, 0}, {30, 0, -25}},
                            {kReloadLength - 0.3f, {0.02f, -0.08f, 0}, {30, 0, -25}},
                            {kReloadLength, {0, 0, 0}, {0, 0, 0}}}))
                .AddEvent(0.4f, S(FPHitscanEventHandler::kPlaySoundEvent), {}, 0, 0);
            // As with Fire, a reload can start from the hold pose and returns to Idle. Its clip
            // tips the weapon for 0.3 s at each end, so kReloadLength must stay above 0.6.
            State(base, S(FPHitscanAnimator::kHoldPose))
                .AddTransition(S(FPHitscanAnimator::kReload))
                .When(Mode::If, S(FPHitscanAnimator::kReload));
            break;
        }
    }
    return c;
}

}  // namespace

// The first call builds the whole set and later calls return the same pointers. Objects of one
// kind therefore share a controller, and changing it through one of them would change it for the
// others.
AnimatorControllerPtr HeldObjectController(HeldObjectKind kind) {
    static const std::array<AnimatorControllerPtr, 6> controllers = {
        Build(HeldObjectKind::Plain), Build(HeldObjectKind::Melee),   Build(HeldObjectKind::Bow),
        Build(HeldObjectKind::Spear), Build(HeldObjectKind::Firearm), Build(HeldObjectKind::Torch)};
    // The kind is used directly as an index, so the array must list the controllers in the order
    // of the enum's values and grow with it.
    return controllers[static_cast<size_t>(kind)];
}

}  // namespace cw
