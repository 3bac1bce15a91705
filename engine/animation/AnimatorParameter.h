#pragma once
// A named parameter of an animation controller. Triggers are bools that a transition
// resets when it takes them.

#include <string>

namespace cw {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

/// "Float", "Int", "Bool" or "Trigger".
const char* AnimatorParameterTypeName(AnimatorParameterType type);

}  // namespace cw
