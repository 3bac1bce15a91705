/*
 * Poses a creature's parts from curves generated in code, one for each pair of role and animator
 * state that moves. Each late update reads the animator's state and time, looks the curves up
 * again only if the state or the parts changed, and turns every pivot from its stored rest
 * rotation. The model that holds the parts is rolled separately, and only while dying.
 */
#include "content/ai/CreatureBody.h"

#include <cmath>
#include <map>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/SceneObject.h"

namespace cw {
namespace {

using Role = CreatureBody::Role;

// A looping swing of `amplitude` degrees about `offset`, `cycles` times per pass, sampled
// into a curve.
AnimationCurve Swing(float amplitude, float cycles, float offset = 0) {
    AnimationCurve curve;
    constexpr int kSamples = 16;
    // Seventeen keys cover both ends of the pass. With whole cycles the curve starts and ends at
    // the offset, so a loop has no jump. Swing(8, 2, -6) peaks at t = 0.125 with -6 + 8 = 2
    // degrees.
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        curve.AddKey(t, offset + amplitude * std::sin(6.2831853f * cycles * t));
    }
    return curve;
}

// The attack: rear up, strike down past rest, come back.
AnimationCurve Strike(float up, float down) {
    // Strike(25, 35) goes from 0 to -25 at 0.35, to 35 at 0.55 and back to 0 at the end.
    AnimationCurve curve;
    curve.AddKey(0, 0);
    curve.AddKey(0.35f, -up);
    curve.AddKey(0.55f, down);
    curve.AddKey(1, 0);
    return curve;
}

// A fall: from rest to `degrees`, fast at first, then held.
AnimationCurve Fold(float degrees) {
    // Fold(-30) is already at -27 by 0.6 and covers the last 3 degrees in the remaining time.
    AnimationCurve curve;
    curve.AddKey(0, 0);
    curve.AddKey(0.6f, degrees * 0.9f);
    curve.AddKey(1, degrees);
    return curve;
}

// Degrees the model has rolled onto its side at normalised time `t` of the fall.
constexpr float kDeathRoll = 85;

// Built once and never changed, so the parts can keep plain pointers to the curves.
const std::map<std::pair<Role, std::string>, AnimationCurve>& Curves() {
    static const std::map<std::pair<Role, std::string>, AnimationCurve> curves = {
        {{Role::Head, CreatureBody::kIdle}, Swing(4, 1)},
        {{Role::Tail, CreatureBody::kIdle}, Swing(10, 1)},
        {{Role::Leg, CreatureBody::kWalk}, Swing(24, 1)},
        {{Role::Head, CreatureBody::kWalk}, Swing(5, 2)},
        {{Role::Tail, CreatureBody::kWalk}, Swing(12, 2)},
        {{Role::Leg, CreatureBody::kRun}, Swing(42, 1)},
        {{Role::Head, CreatureBody::kRun}, Swing(8, 2, -6)},
        {{Role::Body, CreatureBody::kRun}, Swing(3, 2)},
        {{Role::Tail, CreatureBody::kRun}, Swing(20, 2, -15)},
        {{Role::Head, CreatureBody::kEat}, Swing(6, 2, 55)},
        {{Role::Head, CreatureBody::kAttack}, Strike(25, 35)},
        {{Role::Body, CreatureBody::kAttack}, Strike(6, 8)},
        {{Role::Leg, CreatureBody::kAttack}, Strike(15, 10)},
        {{Role::Head, CreatureBody::kDie}, Fold(-30)},
        {{Role::Leg, CreatureBody::kDie}, Fold(25)},
    };
    return curves;
}

// Null means the role does not move in that state, such as the body in Idle. The lookup copies the
// state name into a key, one reason to do it only on a change.
const AnimationCurve* CurveOf(Role role, const std::string& state) {
    const auto& curves = Curves();
    auto it = curves.find({role, state});
    return it == curves.end() ? nullptr : &it->second;
}

}  // namespace

// Takes t as given; wrapping and clamping are done in LateUpdate.
float CreatureBody::PitchAt(Role role, const std::string& state, float t) {
    const AnimationCurve* curve = CurveOf(role, state);
    return curve ? curve->Evaluate(t) : 0.0f;
}

void CreatureBody::AddPart(SceneObject& pivot, Role role, float phase) {
    // The pivot's present rotation becomes its rest pose, so it must be in place before this call.
    // Clearing the flag makes the next update find a curve for the new part.
    m_Parts.push_back({&pivot, role, phase, pivot.GetTransform().LocalRotation()});
    m_Posed = false;
}

void CreatureBody::LateUpdate() {
    if (!m_Animator) m_Animator = GameObject().GetComponent<Animator>();
    const Animator* animator = m_Animator.Get();
    if (!animator) return;
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    const float time = state.normalizedTime;
    if (!m_Posed || state.name != m_PosedState) {
        for (Part& part : m_Parts) part.curve = CurveOf(part.role, state.name);
        m_PosedState = state.name;
        m_Posed = true;
    }
    for (const Part& part : m_Parts) {
        SceneObject* pivot = part.pivot.Get();
        if (!pivot) continue;
        float t = time + part.phase;
        // Looping states keep the fraction, so time 2.3 with phase 0.5 gives 0.8. Other states
        // stop at 1 and hold their last key.
        t = state.loop ? t - std::floor(t) : std::min(t, 1.0f);
        const float pitch = part.curve ? part.curve->Evaluate(t) : 0.0f;
        // Always computed from the rest pose, so the pitch cannot build up from frame to frame.
        pivot->GetTransform().SetLocalRotation(part.rest * Quaternion::AngleAxis(pitch, {1, 0, 0}));
    }
    if (SceneObject* model = m_Model.Get()) {
        // The roll speeds up as it goes: at time 0.5 it is 85 * 0.4 = 34 degrees, and it reaches
        // 85 at about 0.79. Any other state sets it back to 0.
        const float roll = state.name == kDie ? kDeathRoll * std::min(time * time * 1.6f, 1.0f) : 0.0f;
        model->GetTransform().SetLocalRotation(Quaternion::AngleAxis(roll, {0, 0, 1}));
    }
}

}  // namespace cw
