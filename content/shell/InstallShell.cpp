/*
 * Sets up the title scene and adds the in-game shell to the level. InstallShell reads the startup
 * items and settings at once, then queues a level part that later builds the shell object with its
 * startup items, screens and pause menu. The pause menu reaches the console, the editor and open
 * windows through small callbacks that look their objects up when called, so none of them has to
 * exist first. A click command and two snapshot fields let the running game be driven and observed
 * from outside.
 */
#include "content/shell/InstallShell.h"

#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/debug/DebugConsole.h"
#include "content/level/Level.h"
#include "content/player/InputCatalogue.h"
#include "content/shell/ShellScreens.h"
#include "content/shell/StartupItemsData.h"
#include "content/shell/TouchLayoutEditor.h"
#include "engine/core/Log.h"
#include "engine/gl/Window.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/items/ItemDatabase.h"
#include "game/player/PlayerInputHandler.h"
#include "game/shell/GameInitialisation.h"
#include "game/shell/KeyBindings.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/Settings.h"
#include "game/shell/StartupItems.h"

namespace cw {

namespace {
// Applies the stored settings once the scene's objects (the view, the camera) are there.
class SettingsAtStart : public Component {
public:
    void Start() override { Settings::Apply(Settings::Load()); }
};

// Whether the console was open at the end of the last frame. The console is kept by handle:
// looking it up by type every frame scans every object of the level.
class ConsoleWatch : public Component {
public:
    bool IsOpen() {
        // Searches only while the handle is empty, which includes a console that was destroyed. In
        // a level without one, the search repeats on each call and the answer is false.
        if (!m_Console) m_Console = Engine::Current().FindObjectOfType<DebugConsole>();
        const DebugConsole* console = m_Console.Get();
        return console && console->IsOpen();
    }
    bool WasOpen() const { return m_WasOpen; }
    // Taken in LateUpdate, after the frame's updates, so during the next Update WasOpen still
    // tells how the last frame ended.
    void LateUpdate() override { m_WasOpen = IsOpen(); }

private:
    Handle<DebugConsole> m_Console;
    bool m_WasOpen = false;
};

// Command arguments arrive as separate words; "New" and "Game" become "New Game" again, to compare
// with a label.
std::string Joined(const CommandArgs& words) {
    std::string text;
    for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
    return text;
}

CommandResult ClickButton(const CommandArgs& args) {
    const std::string label = Joined(args);
    for (Button* button : Engine::Current().FindObjectsOfType<Button>()) {
        const Text* text = button->GameObject().GetComponentInChildren<Text>();
        const bool named = button->GameObject().Name() == label || (text && text->GetText() == label);
        // A disabled match is passed over rather than failing, so a later button with the same
        // label can still be pressed. The first one that can be pressed ends the search.
        if (!named || !button->IsInteractable()) continue;
        button->Press();
        return CommandResult::Ok();
    }
    return CommandResult::Failed("no button '" + label + "' on the screen");
}
}  // namespace

void BuildTitleScene(Scene& scene, const LevelGround& ground) {
    BuildLevelScenery(scene, ground);
    // Over the lake from the southern hills, where the game starts.
    SceneObject& eye = scene.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    // Fractions of the ground, so the view keeps its place when the size changes: a size of 1000
    // puts the eye at x = 420, z = 140.
    const float x = 0.42f * ground.size, z = 0.14f * ground.size;
    eye.GetTransform().SetPositionAndRotation({x, ground.height * 0.75f, z}, Quaternion::Euler(12, 20, 0));
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(60);
    camera.SetFarClipPlane(1500);
    scene.CreateObject("Settings").AddComponent<SettingsAtStart>();
    BuildShellScreens(scene, KeyBindings::Of(Engine::Current()), false);
}

void InstallShell(InstallContext& context) {
    CatalogueReport report;
    const StartupItemsData start =
        LoadStartupItems(ShippedStartupItemsPath(), context.game.Items().get(), report);
    // Errors end the step here, before any level part, command or snapshot field is added. Mere
    // warnings are logged and the step goes on.
    if (report.HasErrors()) return context.game.AddError(report.ToText());
    for (const auto& problem : report.problems) Log::Warning(report.Describe(problem));

    // Set before the settings are applied below, so they meet the hook of this window. Without a
    // window the hook is cleared, because one left from an earlier install would hold a pointer to
    // that install's window.
    if (Window* window = context.game.GetWindow())
        Settings::SetFrameTimeHook([window](bool on) { window->SetShowFrameTime(on); });
    else
        Settings::SetFrameTimeHook(nullptr);
    Settings::Apply(Settings::Load());

    const bool touch = context.setup.touch;
    TouchLayout authoredTouch;
    if (touch) {
        CatalogueReport inputReport;  // the player's step reported its problems already
        authoredTouch = LoadInputCatalogue(ShippedInputCataloguePath(), inputReport).touch;
    }
    // Captures by value: the part runs after this function has returned, when its locals are gone.
    context.levelParts.push_back([start, touch, authoredTouch](Scene& scene) {
        SceneObject& shell = scene.CreateObject("App Shell");
        shell.AddComponent<GameInitialisation>();
        StartupItems& items = shell.AddComponent<StartupItems>();
        items.m_InventoryItems = start.inventory;
        items.m_HotbarItems = start.hotbar;
        shell.AddComponent<SettingsAtStart>();
        // Stays empty without touch. With touch it finds the editor only when called, because the
        // editor is built after the screens and needs them.
        std::function<void()> editTouch;
        if (touch)
            editTouch = [] {
                if (auto* editor = Engine::Current().FindObjectOfType<TouchLayoutEditor>()) editor->Begin();
            };
        ShellScreens& screens = BuildShellScreens(scene, KeyBindings::Of(Engine::Current()), true, editTouch);
        if (touch) BuildTouchLayoutEditor(scene, screens, authoredTouch);
        PauseMenu& pause = shell.AddComponent<PauseMenu>();
        pause.m_Screen = Handle<SceneObject>(&screens.GameObject());
        // In touch mode the pointer must stay free after a pause, since the mouse then acts as a
        // finger.
        pause.m_CapturePointerOnResume = !touch;
        // Escape belongs to the console while it is open, also in the frame it closes it.
        ConsoleWatch& watch = shell.AddComponent<ConsoleWatch>();
        // Both tests are needed. In the frame the console closes, IsOpen is already false but
        // WasOpen is true, so Escape does not also pause; a frame later both are false and it may.
        // IsOpen covers a console opened in this very frame. If the watch is gone, pausing is
        // allowed.
        pause.m_CanPause = [watch = Handle<ConsoleWatch>(&watch)] {
            return !watch || (!watch->WasOpen() && !watch->IsOpen());
        };
        // True only when a handler exists and did close a window; without a handler it reports
        // that nothing was closed.
        pause.m_CloseWindow = [] {
            auto* handler = Engine::Current().FindObjectOfType<PlayerInputHandler>();
            return handler && handler->Try_CloseWindow();
        };
    });

    context.game.Commands().Add("click LABEL...", &ClickButton);
    // Returned as a bare JSON true or false, while the page below is text and has to go through
    // Quote.
    context.game.AddSnapshotField("paused",
                                  [] { return std::string(PauseMenu::IsPaused() ? "true" : "false"); });
    context.game.AddSnapshotField("page", [] {
        const ShellScreens* screens = ShellScreens::Showing();
        return SnapshotRegistry::Quote(screens ? screens->Page() : std::string());
    });
}

}  // namespace cw
