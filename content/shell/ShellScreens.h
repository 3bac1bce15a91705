#pragma once
// The app's screens: the title ("Continue" when a save exists, "New game", "Settings",
// "Quit"), the confirmation before a new game, the loading page shown while the level builds, the settings,
// the controls (every named input; click one and press a key to rebind it; conflicts shown; "Reset to
// defaults") and, in the level, the pause screen ("Resume", "Settings", "Save and quit to the menu"). One
// component holds the pages and shows one at a time; the menu scene starts on the title, the level's pause
// menu shows the pause page while paused.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/shell/Settings.h"

namespace cw {

class KeyBindings;
class Text;

class ShellScreens : public Component {
public:
    static constexpr const char* kTitlePage = "title";
    static constexpr const char* kConfirmPage = "confirm";
    static constexpr const char* kSettingsPage = "settings";
    static constexpr const char* kControlsPage = "controls";
    static constexpr const char* kPausePage = "pause";
    static constexpr const char* kLoadingPage = "loading";
    static constexpr const char* kPressAKeyText = "Press a key (Escape: keep)";

    /// The page shown when the screens become active.
    std::string m_StartPage = kTitlePage;
    std::map<std::string, Handle<SceneObject>> m_Pages;
    std::shared_ptr<KeyBindings> m_Bindings;
    /// Escape leaves a settings page (in the level Escape resumes the game instead).
    bool m_EscapeGoesBack = true;
    /// The "Continue" button (shown only when there is a save).
    Handle<SceneObject> m_ContinueButton;

    /// The current engine's screens that show a page, or null.
    static ShellScreens* Showing();

    void OnEnable() override;
    void Update() override;

    void Show(const std::string& page);
    /// The page shown ("" when none).
    const std::string& Page() const { return m_Page; }
    /// Shows `page`, remembering the one shown for Back.
    void Open(const std::string& page);
    /// Back from settings or controls to where they were opened from.
    void Back();

    // The title's actions.
    void Continue();
    void NewGame();
    void ConfirmNewGame();
    void Quit();

    // Settings.
    GameSettings& CurrentSettings() { return m_Settings; }
    /// Stores and applies the current settings, and refreshes the values shown.
    void ChangeSettings();
    /// The value shown beside a setting's name, by row.
    struct SettingRow {
        std::string name;
        Handle<Text> value;
    };
    std::vector<SettingRow> m_SettingRows;
    void RefreshSettings();

    // Controls.
    struct ControlRow {
        Handle<Text> key;
        Handle<Text> conflict;
    };
    std::vector<ControlRow> m_ControlRows;
    void BeginRebind(std::size_t entry);
    bool Rebinding() const { return m_Rebinding.has_value(); }
    void ResetBindings();
    void RefreshControls();

private:
    std::string m_Page;
    std::vector<std::string> m_BackStack;
    GameSettings m_Settings;
    std::optional<std::size_t> m_Rebinding;
    int m_LoadingFrames = -1;  // frames the loading page has been up; -1: not loading
};

/// Builds the screens under a new canvas in `scene`; `inLevel` adds the pause page and
/// starts on none.
/// `editTouchControls`, when set, adds "Edit touch controls" to the pause page.
ShellScreens& BuildShellScreens(Scene& scene, std::shared_ptr<KeyBindings> bindings, bool inLevel,
                                std::function<void()> editTouchControls = {});

}  // namespace cw
