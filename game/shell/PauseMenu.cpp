#include "game/shell/PauseMenu.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/player/InputManager.h"
#include "game/player/MouseLook.h"

namespace cw {

PauseMenu* PauseMenu::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetServices().Find<PauseMenu>() : nullptr;
}

bool PauseMenu::IsPaused() {
    const PauseMenu* menu = Current();
    return menu && menu->Paused();
}

void PauseMenu::Awake() {
    Engine::Current().GetServices().Provide(*this);
    if (SceneObject* screen = m_Screen.Get()) screen->SetActive(false);
}

void PauseMenu::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (m_Paused) {
        Resume();
        return;
    }
    if (m_CanPause && !m_CanPause()) return;
    if (m_CloseWindow && m_CloseWindow()) {
        // The pointer the closed window gives back stays captured: the window's own Escape
        // rule and the view's unlock must not see this press.
        Input::UseKeyDown(KeyCode::Escape);
        return;
    }
    Pause();
}

void PauseMenu::OnDestroy() {
    // A scene left while paused must not leave the next one frozen.
    if (!m_Paused) return;
    Time::SetScale(m_ScaleBefore > 0 ? m_ScaleBefore : 1);
    Input::SetCursorKeptFree(false);
}

void PauseMenu::Pause() {
    if (m_Paused) return;
    m_Paused = true;
    m_ScaleBefore = Time::Scale();
    Time::SetScale(0);
    SetInputBlocked(true);
    Input::SetCursorLocked(false);
    Input::SetCursorKeptFree(true);  // the menu's buttons are clicked with it
    SetLockButtonShown(false);
    if (SceneObject* screen = m_Screen.Get()) screen->SetActive(true);
}

void PauseMenu::Resume() {
    if (!m_Paused) return;
    m_Paused = false;
    Time::SetScale(m_ScaleBefore > 0 ? m_ScaleBefore : 1);
    SetInputBlocked(false);
    Input::SetCursorKeptFree(false);
    SetLockButtonShown(true);
    if (SceneObject* screen = m_Screen.Get()) screen->SetActive(false);
    if (m_CapturePointerOnResume) Input::SetCursorLocked(true);
}

void PauseMenu::SaveAndQuitToMenu() {
    Resume();
    Engine& engine = Engine::Current();
    engine.RunApplicationQuit();
    Input::SetCursorLocked(false);
    engine.LoadScene(m_MenuScene);
}

// The view's own "lock the pointer" button would sit over the menu.
void PauseMenu::SetLockButtonShown(bool shown) {
    if (!shown) {
        MouseLook* look = Engine::Current().FindObjectOfType<MouseLook>();
        m_Look = Handle<MouseLook>(look);
        m_LockButtonBefore = look && look->m_ShowLockButton;
        if (look) look->m_ShowLockButton = false;
    } else if (MouseLook* look = m_Look.Get()) {
        look->m_ShowLockButton = m_LockButtonBefore;
    }
}

void PauseMenu::SetInputBlocked(bool blocked) {
    if (InputManager* input = GameController::InputManager()) input->SetBlocked(blocked);
}

}  // namespace cw
