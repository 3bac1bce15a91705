#pragma once
// A layer of an animation controller: its states (one plays at a time, or two during a
// cross-fade), the state it starts in, the transitions that may leave any state, and its
// weight.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorState.h"

namespace cw {

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    std::string defaultState;  // empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    /// Adds a state (builder style; configure the result).
    AnimatorState& AddState(std::string stateName, float length = 1, bool loop = false) {
        states.push_back({});
        states.back().name = std::move(stateName);
        states.back().length = length;
        states.back().loop = loop;
        return states.back();
    }
    /// Adds a transition from any state to `destination` (builder style).
    AnimatorTransition& AddAnyStateTransition(std::string destination) {
        anyStateTransitions.push_back({});
        anyStateTransitions.back().destination = std::move(destination);
        return anyStateTransitions.back();
    }
    /// Index of the state named `stateName`, or -1.
    int FindState(std::string_view stateName) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == stateName) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace cw
