/*
 * Builds a three-state animator controller, and each LateUpdate turns the playing state's progress
 * into alpha and scale. The two halves meet only through the state names: a state renamed in one
 * place alone would show at full alpha and scale.
 */
#include "content/crafting/WindowFade.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace cw {

std::shared_ptr<AnimatorController> MakeWindowAnimatorController() {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddFloat("Hide Speed", 1.3f).AddFloat("Show Speed", 1.3f).AddFloat("Refresh Speed", 1.3f);
    controller->AddTrigger("Show").AddTrigger("Hide").AddTrigger("Refresh");
    AnimatorLayer& layer = controller->AddLayer("Base");
    const struct {
        const char* state;
        const char* speed;
    } states[] = {{"Show", "Show Speed"}, {"Hide", "Hide Speed"}, {"Refresh", "Refresh Speed"}};
    for (const auto& s : states) {
        AnimatorState& state = layer.AddState(s.state, 0.25f);
        state.speedParameter = s.speed;
        AnimatorTransition& to = layer.AddAnyStateTransition(s.state);
        to.When(AnimatorConditionMode::If, s.state);
        // Lets a trigger fired during its own state start that state again.
        to.canTransitionToSelf = true;
    }
    layer.defaultState = "Hide";
    return controller;
}

void WindowFade::LateUpdate() {
    const Animator* animator = GameObject().GetComponent<Animator>();
    CanvasGroup* group = GameObject().GetComponent<CanvasGroup>();
    if (!animator || !group) return;
    const AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // Clamping holds the end pose if the time runs past 1.
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    float alpha = 1, scale = 1;
    if (state.IsName("Show")) {
        alpha = t;
        // Halfway through, alpha is 0.5 and scale 0.98. Hide ends at 0.96, where Show begins.
        scale = 0.96f + 0.04f * t;
    } else if (state.IsName("Hide")) {
        alpha = 1 - t;
        scale = 1 - 0.04f * t;
    } else if (state.IsName("Refresh")) {
        scale = 1 - 0.03f * (1 - t);
    }
    group->SetAlpha(alpha);
    GetTransform().SetLocalScale({scale, scale, 1});
}

}  // namespace cw
