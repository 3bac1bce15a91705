#pragma once
// Fades and locks a whole branch of widgets: Alpha multiplies the drawn alpha of every widget
// below it, Interactable false makes the selectables below it disabled, BlocksRaycasts false
// lets the pointer through to whatever lies behind. Nested groups combine (alphas multiply,
// either flag off wins) unless a group ignores its parents. A disabled group has no effect.

#include "engine/scene/Component.h"

namespace cw {

class SceneObject;

class CanvasGroup : public Component {
public:
    float Alpha() const { return m_Alpha; }
    /// Sets the alpha (clamped to [0, 1]).
    void SetAlpha(float alpha);
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool on) { m_Interactable = on; }
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_BlocksRaycasts = on; }
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_IgnoreParentGroups = on; }

    /// The combined alpha of the enabled groups on `obj` and above it.
    static float EffectiveAlpha(const SceneObject& obj);
    /// False when an enabled group on `obj` or above it is not interactable.
    static bool EffectiveInteractable(const SceneObject& obj);
    /// False when an enabled group on `obj` or above it does not block raycasts.
    static bool EffectiveBlocksRaycasts(const SceneObject& obj);

private:
    float m_Alpha = 1;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

}  // namespace cw
