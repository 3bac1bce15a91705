#pragma once
// The look of a Window's animation: the animation controller every crafting window uses
// ("Show", "Hide" and "Refresh" states taken by the triggers of the same names, played at
// the window's speeds) and the component that turns the state played into the canvas
// group's alpha and a slight scale. Whether the window takes the pointer is the window's
// own business (it locks and unlocks its canvas group).

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

namespace cw {

/// The controller shared by the crafting windows (it starts in "Hide", at its end).
std::shared_ptr<AnimatorController> MakeWindowAnimatorController();

class WindowFade : public Component {
public:
    void LateUpdate() override;
};

}  // namespace cw
