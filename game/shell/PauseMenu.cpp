#include "game/shell/PauseMenu.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/player/InputManager.h"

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
    if (m_Paused)
        Resume();
    else if (!m_CanPause || m_CanPause())
        Pause();
}

void PauseMenu::OnDestroy() {
    // A scene left while paused must not leave the next one frozen.
    if (m_Paused) Time::SetScale(m_ScaleBefore > 0 ? m_ScaleBefore : 1);
}

void PauseMenu::Pause() {
    if (m_Paused) return;
    m_Paused = true;
    m_ScaleBefore = Time::Scale();
    Time::SetScale(0);
    SetInputBlocked(true);
    Input::SetCursorLocked(false);
    if (SceneObject* screen = m_Screen.Get()) screen->SetActive(true);
}

void PauseMenu::Resume() {
    if (!m_Paused) return;
    m_Paused = false;
    Time::SetScale(m_ScaleBefore > 0 ? m_ScaleBefore : 1);
    SetInputBlocked(false);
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

void PauseMenu::SetInputBlocked(bool blocked) {
    if (InputManager* input = GameController::InputManager()) input->SetBlocked(blocked);
}

}  // namespace cw
