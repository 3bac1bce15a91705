#pragma once
// One condition of a transition: a bool or trigger is set (If) or not (IfNot), or a float
// or int compares with a threshold. Equals and NotEqual are meant for ints.

#include <string>

namespace cw {

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

}  // namespace cw
