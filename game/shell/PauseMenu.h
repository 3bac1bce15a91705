#pragma once
// Pause in the level: Escape stops the game's time (time scale 0, so timed routines wait
// too), frees the pointer, blocks the named inputs and shows the pause screen; Escape or
// Resume goes on. "Save and quit to the menu" saves as a quit would and loads the menu.
// Nothing pauses while another screen asks for Escape (`m_CanPause` false), and an open game
// window takes Escape first (`m_CloseWindow`): the game pauses only when none is open.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class MouseLook;

class PauseMenu : public Component {
public:
    static constexpr const char* kMenuScene = "menu";

    /// The pause screen, shown while paused.
    Handle<SceneObject> m_Screen;
    /// Where "Save and quit to the menu" goes.
    std::string m_MenuScene = kMenuScene;
    /// Capture the pointer again on resume (off in touch mode, whose pointer stays free).
    bool m_CapturePointerOnResume = true;
    /// Asked before Escape pauses; empty: always.
    std::function<bool()> m_CanPause;
    /// Asked next: closes the open game window and says whether there was one (then the
    /// press is used up and nothing pauses); empty: no windows.
    std::function<bool()> m_CloseWindow;

    /// The pause menu of the current engine, or null.
    static PauseMenu* Current();
    static bool IsPaused();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool Paused() const { return m_Paused; }
    void Pause();
    void Resume();
    void SaveAndQuitToMenu();

private:
    void SetInputBlocked(bool blocked);
    void SetLockButtonShown(bool shown);

    bool m_Paused = false;
    float m_ScaleBefore = 1;
    Handle<MouseLook> m_Look;
    bool m_LockButtonBefore = true;
};

}  // namespace cw
