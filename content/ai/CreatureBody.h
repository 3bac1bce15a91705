#pragma once
// A creature's body of primitive parts and how it moves them: after the animator has
// advanced, each part turns about its pivot by the transform curve of its role (legs, head,
// tail, body) in the animator's current state (idle, walk, run, eat, attack), at the state's
// normalised time shifted by the part's gait phase; a dying body rolls onto its side. It
// also names the creature's kind.

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class AnimationCurve;
class Animator;

class CreatureBody : public Component {
public:
    /// The animator's states and the creature's animation events.
    static constexpr const char* kIdle = "Idle";
    static constexpr const char* kWalk = "Walk";
    static constexpr const char* kRun = "Run";
    static constexpr const char* kEat = "Eat";
    static constexpr const char* kAttack = "Attack";
    static constexpr const char* kDie = "Die";

    enum class Role { Body, Head, Leg, Tail };
    struct Part {
        Handle<SceneObject> pivot;
        Role role = Role::Body;
        float phase = 0;
        Quaternion rest;
        /// The role's curve in the state the parts were last posed in (null: none).
        const AnimationCurve* curve = nullptr;
    };

    explicit CreatureBody(std::string kind) : m_Kind(std::move(kind)) {}

    /// The creature kind ("wolf").
    const std::string& Kind() const { return m_Kind; }
    void AddPart(SceneObject& pivot, Role role, float phase);
    /// The object holding every part: it rolls onto its side in the "Die" state.
    void SetModel(SceneObject& model) { m_Model = &model; }

    void LateUpdate() override;

    /// The pitch in degrees of a part of `role` in `state` at normalised time `t` (0..1 a pass).
    static float PitchAt(Role role, const std::string& state, float t);

private:
    std::string m_Kind;
    std::vector<Part> m_Parts;
    Handle<Animator> m_Animator;
    Handle<SceneObject> m_Model;
    /// The state whose curves the parts hold; looked up again only when the state changes.
    std::string m_PosedState;
    bool m_Posed = false;
};

}  // namespace cw
