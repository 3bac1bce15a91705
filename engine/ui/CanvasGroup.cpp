/*
 * Works out the group settings that apply to an object by walking from it up through its parents.
 * The three queries share that walk and differ in how they combine the values: a product for
 * alpha, a logical and for the flags. Without an enabled group they give 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"

namespace cw {

void CanvasGroup::SetAlpha(float alpha) {
    // std::clamp would let a NaN through, and it would then spoil the whole product in
    // EffectiveAlpha.
    m_Alpha = std::isnan(alpha) ? 0.0f : std::clamp(alpha, 0.0f, 1.0f);
}

namespace {
// Visits the enabled groups from `obj` upwards until one ignores its parents.
template <class Fn>
void ForEachGroup(const SceneObject& obj, Fn&& fn) {
    for (const Transform* t = &obj.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->GameObject().GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            fn(*g);
            // Only noted here, so the remaining groups on the same object still count before the
            // walk ends.
            if (g->IgnoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& obj) {
    float alpha = 1;
    ForEachGroup(obj, [&](const CanvasGroup& g) { alpha *= g.Alpha(); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.Interactable(); });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& obj) {
    bool on = true;
    ForEachGroup(obj, [&](const CanvasGroup& g) { on = on && g.BlocksRaycasts(); });
    return on;
}

}  // namespace cw
