/*
 * Left clicks and direct Press calls pass the same active and interactable check before handlers
 * run.
 */
#include "engine/ui/Button.h"

namespace cw {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.Button != PointerButton::Left) return;
    Press();
}

}  // namespace cw
