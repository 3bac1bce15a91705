#include "game/crafting/reciptwindow.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace cw {

void reciptwindow::Start() {
    m_IsOpen = true;
    m_Animator = Handle<Animator>(GameObject().GetComponent<Animator>());
    UpdateAnimatorParams();
    ListenToInventory();
}

void reciptwindow::Open() {
    if (m_IsOpen) {
        SetTrigger("Refresh");
        return;
    }
    Log::Info("open");
    StopAllRoutines();
    SetGroupOpen(true);
    UpdateAnimatorParams();
    SetTrigger("Show");
    m_IsOpen = true;
}

void reciptwindow::Close(bool instant) {
    if (!m_IsOpen) return;
    Log::Info("closing");
    UpdateAnimatorParams();
    if (instant) {
        if (Animator* animator = m_Animator.Get()) animator->Play("Hide", 0, 1);
        Disable();
    } else {
        StartRoutine(C_DisableLater(), "C_DisableLater");
    }
    m_IsOpen = false;
}

}  // namespace cw
