#pragma once
// A state of a layer: a clip of `length` seconds played at `speed` (times the float
// parameter `speedParameter` when one is named), once or looping, with its transitions
// and its events. With a transform clip it also poses the animator's pose target.

#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/AnimatorTransition.h"
#include "engine/animation/TransformClip.h"

namespace cw {

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds of the clip (a non-positive length counts as 1)
    float speed = 1;
    std::string speedParameter;  // empty: no multiplier
    bool loop = false;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimationEvent> events;
    TransformClipPtr clip;  // null: the target rests while this state plays

    /// Adds a transition to `destination` (builder style; configure the result).
    AnimatorTransition& AddTransition(std::string destination) {
        transitions.push_back({});
        transitions.back().destination = std::move(destination);
        return transitions.back();
    }
    /// Adds an event at `time` seconds calling `function` (builder style).
    AnimatorState& AddEvent(float time, std::string function, std::string stringParameter = {},
                            float floatParameter = 0, int intParameter = 0) {
        events.push_back(
            {time, std::move(function), std::move(stringParameter), floatParameter, intParameter});
        return *this;
    }
};

}  // namespace cw
