/*
 * Keeps the last visibility and durability values even when the background or bar is not there to
 * show them.
 */
#include "game/items/DurabilityBar.h"

namespace cw {

void DurabilityBar::SetActive(bool active) {
    m_Active = active;
    if (m_Background) m_Background->SetActive(active);
}

void DurabilityBar::SetFillAmount(float durability) {
    m_Durability = durability;
    if (!m_Bar) return;
    m_Bar->SetFillAmount(durability);
    // Samples at the fill read back from the image, so the colour matches what the image holds
    // rather than the raw argument.
    m_Bar->SetColor(m_ColorGradient.Evaluate(m_Bar->FillAmount()));
}

}  // namespace cw
