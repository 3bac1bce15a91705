#pragma once
// A way out of a state (or out of any state) into another state of the same layer. It is
// taken when all its conditions hold and, with an exit time, once the state's normalised
// time has reached it. A transition with neither conditions nor an exit time is never taken.

#include <string>
#include <vector>

#include "engine/animation/AnimatorCondition.h"

namespace cw {

struct AnimatorTransition {
    std::string destination;  // a state of the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalised time of the source state
    float duration = 0;                // cross-fade in seconds; 0 switches at once
    float offset = 0;                  // normalised start time in the destination
    bool canTransitionToSelf = false;  // "any state" transitions: may restart the current state

    /// Adds a condition (builder style).
    AnimatorTransition& When(AnimatorConditionMode mode, std::string parameter, float threshold = 0) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
    /// Requires the source to have reached normalised time `time` (builder style).
    AnimatorTransition& ExitTime(float time) {
        hasExitTime = true;
        exitTime = time;
        return *this;
    }
    /// Sets the cross-fade length in seconds (builder style).
    AnimatorTransition& Duration(float seconds) {
        duration = seconds;
        return *this;
    }
};

}  // namespace cw
