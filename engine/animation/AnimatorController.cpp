/*
 * Builds a controller's description and checks it for mistakes. The `Add` methods for parameters
 * return the controller so that calls can be chained, while `AddLayer` returns the new layer for
 * the caller to fill with states and transitions. Names link these parts and are resolved through
 * the `Find` methods, so definitions may come in any order and `Validate` belongs after the last
 * one.
 */
#include "engine/animation/AnimatorController.h"

#include <set>

namespace cw {

const char* AnimatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    // Reached only by a value outside the enum.
    return "Float";
}

namespace {
// The returned reference points into the vector, so it's good only until the next parameter is
// appended. The callers use it at once to set the default.
AnimatorParameter& Append(std::vector<AnimatorParameter>& list, std::string name,
                          AnimatorParameterType type) {
    AnimatorParameter& p = list.emplace_back();
    p.name = std::move(name);
    p.type = type;
    return p;
}
}  // namespace

AnimatorController& AnimatorController::AddFloat(std::string parameter, float defaultValue) {
    Append(parameters, std::move(parameter), AnimatorParameterType::Float).defaultFloat = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string parameter, int defaultValue) {
    Append(parameters, std::move(parameter), AnimatorParameterType::Int).defaultInt = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    Append(parameters, std::move(parameter), AnimatorParameterType::Bool).defaultBool = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
    Append(parameters, std::move(parameter), AnimatorParameterType::Trigger);
    return *this;
}

// The first layer always gets weight 1, whatever `defaultWeight` says. The size is tested after
// the push, so 1 means that the layer just added is the first.
AnimatorLayer& AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
    layers.push_back({});
    layers.back().name = std::move(layerName);
    layers.back().defaultWeight = layers.size() == 1 ? 1.0f : defaultWeight;
    return layers.back();
}

// Returns the first match, so a second parameter with the same name can't be reached by name. The
// index also addresses the animator's own value list, which follows the same order.
int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// Collects every problem found instead of stopping at the first, and changes nothing; an empty
// result means that none of these checks failed. Playback doesn't depend on it: the animator skips
// or replaces most of what is reported here.
std::vector<std::string> AnimatorController::Validate() const {
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const auto& p : parameters)
        if (!seen.insert(p.name).second) problems.push_back("Parameter '" + p.name + "' is defined twice.");

    auto checkTransition = [&](const AnimatorLayer& layer, const std::string& from,
                               const AnimatorTransition& t) {
        const std::string where =
            "Transition " + from + " -> " + t.destination + " in layer '" + layer.name + "'";
        if (layer.FindState(t.destination) < 0) problems.push_back(where + " leads to an unknown state.");
        if (t.conditions.empty() && !t.hasExitTime)
            problems.push_back(where + " has neither conditions nor an exit time.");
        for (const auto& c : t.conditions) {
            const int index = FindParameter(c.parameter);
            if (index < 0) {
                problems.push_back(where + " uses the unknown parameter '" + c.parameter + "'.");
                // Without a known parameter there is no type to compare with the mode.
                continue;
            }
            const AnimatorParameterType type = parameters[static_cast<size_t>(index)].type;
            const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            const bool flagMode =
                c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot;
            const bool intMode =
                c.mode == AnimatorConditionMode::Equals || c.mode == AnimatorConditionMode::NotEqual;
            // Bools and triggers accept only If and IfNot, numbers only the other modes, and
            // Equals and NotEqual need an int. A bool tested with Greater fails the first part, a
            // float tested with Equals fails the second, and an int tested with Less passes.
            if (flag != flagMode || (intMode && type != AnimatorParameterType::Int))
                problems.push_back(where + " tests '" + c.parameter + "' (" +
                                   AnimatorParameterTypeName(type) +
                                   ") in a way that does not fit its type.");
        }
    };
    for (const auto& layer : layers) {
        // Starts anew for each layer, so two layers may use the same state name.
        std::set<std::string> states;
        for (const auto& s : layer.states) {
            if (!states.insert(s.name).second)
                problems.push_back("State '" + s.name + "' is defined twice in layer '" + layer.name + "'.");
            if (!s.speedParameter.empty()) {
                const int index = FindParameter(s.speedParameter);
                if (index < 0 || parameters[static_cast<size_t>(index)].type != AnimatorParameterType::Float)
                    problems.push_back("State '" + s.name + "' has the speed parameter '" + s.speedParameter +
                                       "', which is not a float parameter.");
            }
            for (const auto& e : s.events)
                if (e.time < 0 || e.time > s.length)
                    problems.push_back("Event '" + e.function + "' of state '" + s.name +
                                       "' lies outside its clip.");
            for (const auto& t : s.transitions) checkTransition(layer, s.name, t);
        }
        for (const auto& t : layer.anyStateTransitions) checkTransition(layer, "Any State", t);
        // An empty name is allowed, as it selects the layer's first state.
        if (!layer.defaultState.empty() && layer.FindState(layer.defaultState) < 0)
            problems.push_back("Layer '" + layer.name + "' starts in the unknown state '" +
                               layer.defaultState + "'.");
    }
    return problems;
}

}  // namespace cw
