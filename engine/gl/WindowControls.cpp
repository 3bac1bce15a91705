#include "engine/gl/WindowControls.h"

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace cw {

namespace {
bool AnyMouseButtonDown() {
    for (int b = 0; b < kMouseButtonCount; ++b)
        if (Input::GetMouseButtonDown(b)) return true;
    return false;
}
}  // namespace

void WindowControls::Update(bool overlayWantsPointer) {
    if (Input::GetKeyDown(KeyCode::F3)) m_showFrameTime = !m_showFrameTime;
    if (Input::GetKeyDown(KeyCode::F12)) m_screenshotRequested = true;

    // Captured again by the game (or by us): whatever frees it next is not the player's Escape.
    if (Input::CursorLocked()) m_pointerFreedByPlayer = false;
    // Escape wins over a click in the same frame: the pointer ends up free either way.
    const bool escape = Input::GetKeyDown(KeyCode::Escape);
    if (m_pointerFreedByPlayer && !escape && !overlayWantsPointer && !Input::CursorKeptFree() &&
        AnyMouseButtonDown()) {
        Input::SetCursorLocked(true);
        m_pointerFreedByPlayer = false;
    } else if (escape && Input::CursorLocked()) {
        Input::SetCursorLocked(false);
        m_pointerFreedByPlayer = true;
    }
}

bool WindowControls::TakeScreenshotRequest() {
    const bool requested = m_screenshotRequested;
    m_screenshotRequested = false;
    return requested;
}

}  // namespace cw
