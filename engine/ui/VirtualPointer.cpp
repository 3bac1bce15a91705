/*
 * Keeps a held level and two one-frame edges per button. The edges last until FrameProcessed, so a
 * press and release before that call leave both set with the button no longer held.
 */
#include "engine/ui/VirtualPointer.h"

namespace cw {

// An out-of-range value maps to slot 0 instead of indexing past the count.
int VirtualPointer::Index(PointerButton b) {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kPointerButtonCount ? i : 0;
}

void VirtualPointer::Press(PointerButton button) {
    const int i = Index(button);
    m_held[i] = true;
    m_down[i] = true;
}

void VirtualPointer::Release(PointerButton button) {
    const int i = Index(button);
    if (!m_held[i]) return;
    m_held[i] = false;
    m_up[i] = true;
}

bool VirtualPointer::IsHeld(PointerButton button) const {
    return m_held[Index(button)];
}
bool VirtualPointer::WentDown(PointerButton button) const {
    return m_down[Index(button)];
}
bool VirtualPointer::WentUp(PointerButton button) const {
    return m_up[Index(button)];
}

void VirtualPointer::FrameProcessed() {
    for (int i = 0; i < kPointerButtonCount; ++i) m_down[i] = m_up[i] = false;
    m_scroll = {0, 0};
}

}  // namespace cw
