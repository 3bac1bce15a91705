/*
 * Logs real openings and closings around the base class's Show and Hide; refreshing an open window
 * logs nothing.
 */
#include "game/crafting/reciptwindow.h"

#include "engine/core/Log.h"

namespace cw {

void reciptwindow::Start() {
    BeginOpen();
}

void reciptwindow::Open() {
    if (m_IsOpen) {
        SetTrigger("Refresh");
        return;
    }
    Log::Info("open");
    Show(true);
}

void reciptwindow::Close(bool instant) {
    if (!m_IsOpen) return;
    Log::Info("closing");
    // The false leaves out the "Hide" trigger; an instant close still jumps to the "Hide" state.
    Hide(instant, false);
}

}  // namespace cw
