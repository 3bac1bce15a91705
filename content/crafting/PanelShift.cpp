/*
 * Adds an offset to another panel's anchored position on enable and subtracts it on disable, with
 * a flag so neither step runs twice.
 */
#include "content/crafting/PanelShift.h"

namespace cw {

void PanelShift::OnEnable() {
    RectTransform* panel = m_Panel.Get();
    if (!panel || m_Shifted) return;
    panel->SetAnchoredPosition(panel->AnchoredPosition() + m_Offset);
    m_Shifted = true;
}

void PanelShift::OnDisable() {
    RectTransform* panel = m_Panel.Get();
    if (!panel || !m_Shifted) return;
    panel->SetAnchoredPosition(panel->AnchoredPosition() - m_Offset);
    m_Shifted = false;
}

}  // namespace cw
