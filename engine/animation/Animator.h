#pragma once
// Plays an animation controller on a scene object: keeps the parameter values, and for each
// layer the state it plays, its time and a running cross-fade. Every frame (LateUpdate,
// after all Updates and timed routines) each layer takes at most one transition whose
// conditions hold (the "any state" ones first, then the current state's in order; triggers
// it uses are reset), advances by frame time × speeds, and the events its clips passed are
// sent to the object's AnimationEventReceiver components, once per pass over their time.
// State and parameters are kept while the animator is disabled.
//
// With a pose target, after the layers moved the target's local pose becomes its rest pose
// (taken when the target was set) offset by the transform clips of the states played: each
// layer adds its clip's pose, weighted by the layer weight and blended across a cross-fade.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class Animator : public Component {
public:
    /// Plays at `normalizedTime` unless the state already plays (then it goes on), else from 0.
    static constexpr float kKeepTime = -1e30f;

    /// An animator without a controller (it does nothing until one is set).
    Animator() = default;
    /// An animator playing `controller`.
    explicit Animator(AnimatorControllerPtr controller) { SetController(std::move(controller)); }

    /// Sets the controller: parameters take their defaults, layers their weights and
    /// default states at time 0. Null leaves the animator empty.
    void SetController(AnimatorControllerPtr controller);
    /// The controller played (may be null).
    const AnimatorControllerPtr& Controller() const { return m_controller; }

    // --- parameters (a missing name or a parameter of another kind logs one warning per name) ---
    /// Sets a float parameter.
    void SetFloat(std::string_view name, float value);
    /// A float parameter's value (0 when missing).
    float GetFloat(std::string_view name) const;
    /// Sets an int parameter.
    void SetInteger(std::string_view name, int value);
    /// An int parameter's value (0 when missing).
    int GetInteger(std::string_view name) const;
    /// Sets a bool parameter.
    void SetBool(std::string_view name, bool value);
    /// A bool's value, or whether a trigger is set.
    bool GetBool(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition takes it or it is reset.
    void SetTrigger(std::string_view name);
    /// Clears a trigger.
    void ResetTrigger(std::string_view name);
    /// True when the controller has a parameter of this name.
    bool HasParameter(std::string_view name) const;
    /// True when it has one of this name and kind.
    bool HasParameter(std::string_view name, AnimatorParameterType type) const;
    /// The controller's parameters (empty without a controller).
    const std::vector<AnimatorParameter>& Parameters() const;
    /// Number of parameters.
    int ParameterCount() const { return static_cast<int>(Parameters().size()); }

    // --- states ---
    /// Switches `layer` (-1: the first layer that has the state) to `state` at once, at
    /// `normalizedTime` (see kKeepTime), ending any cross-fade. False (and a warning) when
    /// there is no such state.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    /// True when `layer` (-1: any layer) has a state of this name.
    bool HasState(std::string_view state, int layer = -1) const;
    /// The state `layer` plays (the source state during a cross-fade).
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// The destination of a running cross-fade (empty name when none).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    /// True while `layer` cross-fades.
    bool IsInTransition(int layer) const;

    // --- layers and speed ---
    /// Number of layers of the controller.
    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    /// Index of the layer named `name`, or -1.
    int GetLayerIndex(std::string_view name) const;
    /// Sets a layer's weight (clamped to [0, 1]); ignored for unknown layers.
    void SetLayerWeight(int layer, float weight);
    /// A layer's weight (0 for unknown layers).
    float GetLayerWeight(int layer) const;
    /// Playback speed factor of every layer (may be 0 or negative).
    /// Playback speed factor of every layer.
    float Speed() const { return m_speed; }
    /// Sets the playback speed factor (0 holds every layer still; negative plays backwards, without events).
    void SetSpeed(float speed) { m_speed = speed; }

    // --- pose ---
    /// Makes `target` (null: none) the transform the states' clips pose, resting at its
    /// local pose now.
    void SetPoseTarget(Transform* target);
    /// The posed object (null when none or destroyed).
    SceneObject* PoseTarget() const { return m_poseTarget.Get(); }

    /// Advances by `deltaTime` seconds: transitions, time, then events. LateUpdate calls
    /// it with the frame time; tests and tools may call it directly.
    void Advance(float deltaTime);

    /// Advances by the frame time.
    void LateUpdate() override;

private:
    struct Playing {
        int state = -1;
        double time = 0;    // normalised, counting passes
        bool fresh = true;  // entered at time 0 and not advanced yet: events at 0 fire
    };
    struct LayerRuntime {
        Playing current;
        Playing next;  // state -1 when not cross-fading
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
    };
    struct PendingEvent {
        const AnimationEvent* event;
        int layer;
        int state;
    };

    int Lookup(std::string_view name, AnimatorParameterType type, bool triggerReadsAsBool = false) const;
    void Warn(std::string_view key, const std::string& message) const;
    const AnimatorState& StateOf(int layer, int state) const;
    float StateSpeed(const AnimatorState& s) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool TryTransitions(int layerIndex, LayerRuntime& layer);
    void Begin(LayerRuntime& layer, const AnimatorTransition& t, int destination);
    void AdvancePlaying(int layerIndex, Playing& p, float deltaTime, std::vector<PendingEvent>& events);
    AnimatorStateInfo Info(int layer, const Playing& p) const;
    void Dispatch(const std::vector<PendingEvent>& events);
    void ApplyPose();
    /// Adds the clip pose of `p` scaled by `weight` to `position` and `rotation`.
    void AccumulatePose(int layer, const Playing& p, float weight, Vector3& position,
                        Quaternion& rotation) const;

    AnimatorControllerPtr m_controller;
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    std::vector<ParameterValue> m_values;  // one per parameter
    std::vector<LayerRuntime> m_layers;
    float m_speed = 1;
    mutable std::set<std::string, std::less<>> m_warned;
    Handle<SceneObject> m_poseTarget;
    Vector3 m_restPosition;
    Quaternion m_restRotation;
    bool m_hasClips = false;
};

}  // namespace cw
