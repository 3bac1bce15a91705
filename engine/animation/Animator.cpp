/*
 * Plays a controller's state machines, one per layer, and turns them into parameter-driven
 * transitions, a blended pose and event calls. SetController builds two lists that run parallel to
 * the controller's own, m_values by parameter index and m_layers by layer index, and the other
 * methods rely on that match. Each Advance tests transitions, moves the playback times while
 * collecting the events passed, writes the pose and calls the event handlers last. Playback time
 * is counted in passes of the state, so 1.0 is one full length and a looping state runs on past
 * it.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {
namespace {
// Lets Parameters() return a reference that stays valid when there is no controller.
const std::vector<AnimatorParameter> kNoParameters;

// A state with no length counts as one second long, which also keeps AdvancePlaying from dividing
// by zero.
float LengthOf(const AnimatorState& s) {
    return s.length > 0 ? s.length : 1.0f;
}
}  // namespace

// Starts over from the controller's defaults: parameter values, layer weights and playback from
// before are lost, and names already warned about may warn again.
void Animator::SetController(AnimatorControllerPtr controller) {
    m_controller = std::move(controller);
    m_values.clear();
    m_layers.clear();
    m_warned.clear();
    m_hasClips = false;
    if (!m_controller) return;
    for (const AnimatorLayer& layer : m_controller->layers)
        for (const AnimatorState& state : layer.states) m_hasClips = m_hasClips || state.clip;
    for (const AnimatorParameter& p : m_controller->parameters) {
        ParameterValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever its defaultBool says.
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        m_values.push_back(v);
    }
    for (const AnimatorLayer& layer : m_controller->layers) {
        LayerRuntime rt;
        rt.weight = Mathf::Clamp01(layer.defaultWeight);
        // An unknown default state gives -1, which the next line raises to 0, the first state. A
        // layer without states keeps -1 and plays nothing.
        const int start = layer.defaultState.empty() ? 0 : layer.FindState(layer.defaultState);
        rt.current.state = layer.states.empty() ? -1 : std::max(start, 0);
        m_layers.push_back(rt);
    }
}

// --------------------------------------------------------------- parameters

void Animator::Warn(std::string_view key, const std::string& message) const {
    // Game code sets parameters every frame: one warning per name is enough to find the fault.
    if (m_warned.insert(std::string(key)).second) Log::Warning(message, Name());
}

// Returns the parameter's index, or -1 after a warning when the name is unknown or the type
// differs; setters then do nothing and getters return zero or false. Both warnings share the name
// as their key, so one name warns once per controller.
int Animator::Lookup(std::string_view name, AnimatorParameterType type, bool triggerReadsAsBool) const {
    const int index = m_controller ? m_controller->FindParameter(name) : -1;
    if (index < 0) {
        Warn(name, "[Animator] - Parameter '" + std::string(name) + "' does not exist.");
        return -1;
    }
    const AnimatorParameterType actual = m_controller->parameters[static_cast<size_t>(index)].type;
    const bool fits = actual == type || (triggerReadsAsBool && type == AnimatorParameterType::Bool &&
                                         actual == AnimatorParameterType::Trigger);
    if (!fits) {
        Warn(name, "[Animator] - Parameter '" + std::string(name) + "' is a " +
                       AnimatorParameterTypeName(actual) + " parameter, not a " +
                       AnimatorParameterTypeName(type) + " one.");
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Lookup(name, AnimatorParameterType::Float); i >= 0)
        m_values[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Lookup(name, AnimatorParameterType::Float);
    return i >= 0 ? m_values[static_cast<size_t>(i)].f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Lookup(name, AnimatorParameterType::Int); i >= 0) m_values[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Lookup(name, AnimatorParameterType::Int);
    return i >= 0 ? m_values[static_cast<size_t>(i)].i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Lookup(name, AnimatorParameterType::Bool); i >= 0) m_values[static_cast<size_t>(i)].b = value;
}

// A trigger may be read as a bool, which tells whether it is still waiting to be taken; SetBool
// does not accept one.
bool Animator::GetBool(std::string_view name) const {
    const int i = Lookup(name, AnimatorParameterType::Bool, true);
    return i >= 0 && m_values[static_cast<size_t>(i)].b;
}

// The trigger stays set over any number of frames until a transition that tests it begins or
// ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Lookup(name, AnimatorParameterType::Trigger); i >= 0)
        m_values[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Lookup(name, AnimatorParameterType::Trigger); i >= 0)
        m_values[static_cast<size_t>(i)].b = false;
}

// Asks without a warning, unlike the getters, so it suits parameters that a controller may lack.
bool Animator::HasParameter(std::string_view name) const {
    return m_controller && m_controller->FindParameter(name) >= 0;
}

bool Animator::HasParameter(std::string_view name, AnimatorParameterType type) const {
    const int i = m_controller ? m_controller->FindParameter(name) : -1;
    return i >= 0 && m_controller->parameters[static_cast<size_t>(i)].type == type;
}

const std::vector<AnimatorParameter>& Animator::Parameters() const {
    return m_controller ? m_controller->parameters : kNoParameters;
}

// --------------------------------------------------------------- states and layers

const AnimatorState& Animator::StateOf(int layer, int state) const {
    // Has no bounds check: callers must have a controller and a state index of 0 or more.
    return m_controller->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
}

// The factors multiply: a state speed of 2, an animator speed of 0.5 and a parameter at 3 give 3.
// A speed parameter that is missing or not a Float is ignored without a warning.
float Animator::StateSpeed(const AnimatorState& s) const {
    float speed = s.speed * m_speed;
    if (!s.speedParameter.empty()) {
        const int i = m_controller->FindParameter(s.speedParameter);
        if (i >= 0 && m_controller->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Float)
            speed *= m_values[static_cast<size_t>(i)].f;
    }
    return speed;
}

// With a negative layer the layers are searched in order and the first one that has the state
// plays it. A transition under way in that layer is dropped, even when the state keeps its time.
bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int found = -1;
    int layerIndex = -1;
    if (m_controller) {
        for (int l = 0; l < LayerCount(); ++l) {
            if (layer >= 0 && l != layer) continue;
            found = m_controller->layers[static_cast<size_t>(l)].FindState(state);
            if (found >= 0) {
                layerIndex = l;
                break;
            }
        }
    }
    if (found < 0) {
        Log::Warning("[Animator] - Play: the state '" + std::string(state) + "' could not be found.", Name());
        return false;
    }
    LayerRuntime& rt = m_layers[static_cast<size_t>(layerIndex)];
    // Must be read before `next` is cleared: during a fade the state does not count as already
    // playing, so kKeepTime then restarts it at 0.
    const bool same = rt.current.state == found && rt.next.state < 0;
    rt.next = {};
    rt.next.state = -1;
    if (normalizedTime == kKeepTime && same) return true;
    rt.current.state = found;
    rt.current.time = normalizedTime == kKeepTime ? 0.0 : static_cast<double>(normalizedTime);
    // Only a start at exactly 0 lets an event placed on the start fire; after a start at 0.5, an
    // event at 0.5 counts as already passed.
    rt.current.fresh = rt.current.time == 0.0;
    return true;
}

bool Animator::HasState(std::string_view state, int layer) const {
    if (!m_controller) return false;
    for (int l = 0; l < LayerCount(); ++l)
        if ((layer < 0 || l == layer) && m_controller->layers[static_cast<size_t>(l)].FindState(state) >= 0)
            return true;
    return false;
}

AnimatorStateInfo Animator::Info(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    if (p.state < 0) return info;
    const AnimatorState& s = StateOf(layer, p.state);
    info.name = s.name;
    // Not wrapped for a looping state: 2.25 means two passes done and a quarter of the third.
    info.normalizedTime = static_cast<float>(p.time);
    info.length = LengthOf(s);
    info.speed = StateSpeed(s);
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, m_layers[static_cast<size_t>(layer)].current);
}

// Outside a transition this is a default info, since `next` holds no state.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    return Info(layer, m_layers[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && m_layers[static_cast<size_t>(layer)].next.state >= 0;
}

int Animator::GetLayerIndex(std::string_view name) const {
    return m_controller ? m_controller->FindLayer(name) : -1;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < LayerCount())
        m_layers[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < LayerCount() ? m_layers[static_cast<size_t>(layer)].weight : 0.0f;
}

// --------------------------------------------------------------- playback

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // Every condition has to hold, and one that names an unknown parameter fails the transition.
    // An empty list holds, which is why TryTransitions screens out transitions that have neither
    // conditions nor an exit time.
    for (const AnimatorCondition& c : t.conditions) {
        const int i = m_controller->FindParameter(c.parameter);
        if (i < 0) return false;
        const ParameterValue& v = m_values[static_cast<size_t>(i)];
        const AnimatorParameterType type = m_controller->parameters[static_cast<size_t>(i)].type;
        const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is a float and loses its fraction here, so 3.0 is compared as 3.
                holds = v.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

// Starts `t` on the layer. Without a duration the destination replaces the current state at once;
// otherwise it becomes `next` and both play until Advance ends the fade.
void Animator::Begin(LayerRuntime& layer, const AnimatorTransition& t, int destination) {
    // The transition takes the triggers it tested.
    for (const AnimatorCondition& c : t.conditions) {
        const int i = m_controller->FindParameter(c.parameter);
        if (i >= 0 && m_controller->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
            m_values[static_cast<size_t>(i)].b = false;
    }
    Playing to;
    to.state = destination;
    // The offset is in passes, not seconds: 0.5 enters the destination halfway through.
    to.time = t.offset;
    to.fresh = t.offset == 0;
    if (t.duration <= 0) {
        layer.current = to;
        layer.next = {};
        layer.next.state = -1;
    } else {
        layer.next = to;
        layer.fadeElapsed = 0;
        layer.fadeDuration = t.duration;
    }
}

// Begins at most one transition. Any-state transitions come before those of the current state, and
// within a list the first usable one wins, so their order is their priority.
bool Animator::TryTransitions(int layerIndex, LayerRuntime& rt) {
    const AnimatorLayer& layer = m_controller->layers[static_cast<size_t>(layerIndex)];
    auto usable = [&](const AnimatorTransition& t, int& destination) {
        destination = layer.FindState(t.destination);
        // With neither a condition nor an exit time, a transition would fire on every advance.
        if (destination < 0 || (t.conditions.empty() && !t.hasExitTime)) return false;
        // Compared with the unwrapped time, so an exit time of 0.9 is met from 0.9 on, also at 1.2
        // in a looping state.
        if (t.hasExitTime && rt.current.time < t.exitTime) return false;
        return ConditionsHold(t);
    };
    int destination = -1;
    for (const AnimatorTransition& t : layer.anyStateTransitions) {
        if (!usable(t, destination)) continue;
        // Without this test a condition that stays true, such as a held bool, would restart the
        // state it leads to again and again.
        if (destination == rt.current.state && !t.canTransitionToSelf) continue;
        Begin(rt, t, destination);
        return true;
    }
    // A layer with no current state can still be entered through an any-state transition, so this
    // test comes after them.
    if (rt.current.state < 0) return false;
    for (const AnimatorTransition& t : StateOf(layerIndex, rt.current.state).transitions) {
        if (!usable(t, destination)) continue;
        Begin(rt, t, destination);
        return true;
    }
    return false;
}

// Moves one state and collects the events in the interval after `from` up to and including `to`.
// Leaving out `from` keeps an event that falls on a frame's end from firing again in the next
// frame.
void Animator::AdvancePlaying(int layerIndex, Playing& p, float deltaTime,
                              std::vector<PendingEvent>& events) {
    if (p.state < 0) return;
    const AnimatorState& s = StateOf(layerIndex, p.state);
    const double length = LengthOf(s);
    const double from = p.time;
    // Seconds become passes: 0.1 s at speed 1 in a 2 s state adds 0.05.
    const double to = from + static_cast<double>(deltaTime) * StateSpeed(s) / length;
    const bool includeStart = p.fresh;
    p.fresh = false;
    if (to <= from) {
        // Backwards (negative speed) or stopped: no events; a clip that plays once stops at its start.
        p.time = s.loop ? to : std::max(0.0, to);
        return;
    }
    // A state played once also runs on past 1, so its events are not met again; AccumulatePose
    // holds the last pose instead.
    p.time = to;
    for (const AnimationEvent& e : s.events) {
        // An event placed beyond the state's end fires at the end.
        const double at = std::clamp(static_cast<double>(e.time) / length, 0.0, 1.0);
        // One candidate per pass the interval touches; a clip played once has one pass.
        const double firstPass = s.loop ? std::floor(from) : 0.0;
        const double lastPass = s.loop ? std::floor(to) : 0.0;
        // A looping step from 0.95 to 1.05 touches passes 0 and 1. An event at time 0 gives
        // candidates 0 and 1, and only 1 lies inside the interval, so it fires once.
        for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
            const double t = pass + at;
            if ((t > from || (includeStart && t == from)) && t <= to)
                events.push_back({&e, layerIndex, p.state});
        }
    }
}

// Transitions are tested against the times the previous advance left, and a transition begun here
// already moves in the same call. While a fade runs no other transition is tested, and both states
// add their events.
void Animator::Advance(float deltaTime) {
    if (!m_controller) return;
    std::vector<PendingEvent> events;
    for (int l = 0; l < LayerCount(); ++l) {
        LayerRuntime& rt = m_layers[static_cast<size_t>(l)];
        if (rt.next.state < 0) TryTransitions(l, rt);
        AdvancePlaying(l, rt.current, deltaTime, events);
        if (rt.next.state >= 0) {
            AdvancePlaying(l, rt.next, deltaTime, events);
            // The fade follows the animator's speed but not its sign: it still completes in
            // reverse, takes half the time at speed 2 and stands still at 0.
            rt.fadeElapsed += deltaTime * std::fabs(m_speed);
            if (rt.fadeElapsed >= rt.fadeDuration) {
                // The destination keeps the time it reached during the fade, so its motion goes on
                // without a jump.
                rt.current = rt.next;
                rt.next = {};
                rt.next.state = -1;
            }
        }
    }
    // Without clips the pose target is never written, which leaves its transform to other code.
    if (m_hasClips) ApplyPose();
    // After all layers moved, so that handlers that set parameters or play states see a
    // settled animator and act on the next advance.
    if (!events.empty()) Dispatch(events);
}

// --------------------------------------------------------------- pose

void Animator::SetPoseTarget(Transform* target) {
    // The target's present local pose becomes the rest pose that clips are added to. Call this
    // while the target is at rest: setting it in mid-animation would build the current offset into
    // the rest pose.
    m_poseTarget = Handle<SceneObject>(target ? &target->GameObject() : nullptr);
    if (!target) return;
    m_restPosition = target->LocalPosition();
    m_restRotation = target->LocalRotation();
}

// Adds one state's share to the running pose; a zero weight or a state without a clip adds
// nothing.
void Animator::AccumulatePose(int layer, const Playing& p, float weight, Vector3& position,
                              Quaternion& rotation) const {
    if (p.state < 0 || weight <= 0) return;
    const AnimatorState& s = StateOf(layer, p.state);
    if (!s.clip) return;
    // A looping clip wraps; one that plays once holds its last pose.
    const double passes = s.loop ? p.time - std::floor(p.time) : std::clamp(p.time, 0.0, 1.0);
    const float seconds = static_cast<float>(passes) * LengthOf(s);
    position += s.clip->PositionAt(seconds) * weight;
    // Turning from identity by the weight scales the rotation: 90 degrees about one axis at weight
    // 0.5 becomes 45. Rotations are multiplied in turn, so the order of the layers matters.
    rotation = rotation *
               Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(s.clip->EulerAt(seconds)), weight);
}

void Animator::ApplyPose() {
    SceneObject* target = m_poseTarget.Get();
    if (!target) return;
    Vector3 position{};
    Quaternion rotation = Quaternion::Identity();
    for (int l = 0; l < LayerCount(); ++l) {
        const LayerRuntime& rt = m_layers[static_cast<size_t>(l)];
        float blend = 0;
        // The layer's weight is split between its two states: at weight 0.8 and 0.1 s into a 0.4 s
        // fade the blend is 0.25, so the current state gets 0.6 and the next 0.2.
        if (rt.next.state >= 0)
            blend = rt.fadeDuration > 0 ? Mathf::Clamp01(rt.fadeElapsed / rt.fadeDuration) : 1.0f;
        AccumulatePose(l, rt.current, rt.weight * (1 - blend), position, rotation);
        AccumulatePose(l, rt.next, rt.weight * blend, position, rotation);
    }
    Transform& t = target->GetTransform();
    // Built from the rest pose each time, not from the last result, so offsets do not pile up over
    // frames.
    t.SetLocalPosition(m_restPosition + position);
    t.SetLocalRotation(m_restRotation * rotation);
}

void Animator::Dispatch(const std::vector<PendingEvent>& events) {
    // The controller may be replaced by a handler; keep the events' storage alive.
    const AnimatorControllerPtr keep = m_controller;
    SceneObject& self = GameObject();
    for (const PendingEvent& pe : events) {
        AnimationEventArgs args;
        args.stringParameter = pe.event->stringParameter;
        args.floatParameter = pe.event->floatParameter;
        args.intParameter = pe.event->intParameter;
        // The indexes belong to the controller that was playing when the event was collected, so
        // the name comes from `keep`, not from m_controller.
        args.stateName =
            keep->layers[static_cast<size_t>(pe.layer)].states[static_cast<size_t>(pe.state)].name;
        args.layer = pe.layer;
        args.animator = this;
        bool handled = false;
        // Indexes: a handler may add components.
        for (size_t i = 0; i < self.Components().size(); ++i) {
            Component* c = self.Components()[i].get();
            if (c->IsDestroying()) continue;
            // The call stands before `|| handled` so that later receivers are still offered an
            // event that an earlier one has handled.
            if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c))
                handled = receiver->OnAnimationEvent(pe.event->function, args) || handled;
        }
        // The "event " prefix keeps this key apart from a parameter of the same name, which would
        // otherwise silence the warning.
        if (!handled)
            Warn("event " + pe.event->function, "[Animator] - AnimationEvent '" + pe.event->function +
                                                    "' of state '" + std::string(args.stateName) +
                                                    "' has no receiver.");
    }
}

// With a delta of zero transitions are still tested and the pose is rewritten, but no event fires.
void Animator::LateUpdate() {
    Advance(Time::Delta());
}

}  // namespace cw
