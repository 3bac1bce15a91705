/*
 * Stores an on/off state and flips it on clicks. Clicks and direct calls both end in SetIsOn,
 * which ignores repeats and updates the graphic before the listeners run, so they find it up to
 * date.
 */
#include "engine/ui/Toggle.h"

namespace cw {

void Toggle::SetIsOn(bool on, bool notify) {
    if (m_IsOn == on) return;
    m_IsOn = on;
    UpdateGraphic();
    if (notify) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    m_Graphic = graphic;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = m_Graphic.Get()) g->SetEnabled(m_IsOn);
}

void Toggle::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

}  // namespace cw
