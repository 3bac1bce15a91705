#pragma once
// The one way into the game. `InstallGame` adds every system the game needs to an engine, in
// frame order (input, physics, navigation, storage, user-interface events, audio, and the
// renderer when there is a window), then runs the install steps of every content folder
// (content/InstallSteps.h): they load and check the authored data and register templates,
// scenes, level parts and snapshot fields. The executable and every whole-game test start
// the game through it; the caller then loads a scene (`kGameSceneName`).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/level/Level.h"
#include "engine/audio/AudioSystem.h"
#include "engine/gl/Window.h"

namespace cw {

class CommandRegistry;
class Engine;
class EventSystem;
class Input;
class InputPointerSource;
class ItemDatabase;
class NavigationSystem;
class PhysicsWorld;
class Renderer;
class StorageSystem;

/// The scene the game starts in.
inline constexpr const char* kGameSceneName = "survival1game";

/// How to start the game.
struct GameSetup {
    /// Open a window of these settings and draw into it; none: headless. When no window can
    /// be opened the game runs headless (one warning says so).
    std::optional<WindowSettings> window;
    /// Where sounds go (headless runs and tests record them).
    AudioSystem::BackendKind audio = AudioSystem::BackendKind::Recording;
    /// The item catalogue to read; empty: the shipped one.
    std::string itemCatalogue;
    /// An item database already read (tests); when set, no catalogue is read.
    std::shared_ptr<ItemDatabase> items;
    /// The generated ground of the level (tests may ask for a smaller one).
    LevelGround ground;
    /// Mobile mode: the on-screen stick and buttons and touch look (docs/player.md).
    bool touch = false;
};

/// A game installed in an engine: the systems it added and what the content steps loaded.
/// Destroy it before the engine; it takes back what it lent (snapshot fields, the window).
class InstalledGame {
public:
    explicit InstalledGame(Engine& engine);
    ~InstalledGame();
    InstalledGame(const InstalledGame&) = delete;
    InstalledGame& operator=(const InstalledGame&) = delete;

    /// False when the content had errors (see `Report`); the game must not be started then.
    bool Ok() const { return m_errors.empty(); }
    /// The content errors, one per line (empty when Ok).
    const std::string& Errors() const { return m_errors; }
    /// Records a content error: the game will not start.
    void AddError(const std::string& text);

    Engine& GetEngine() const { return m_engine; }
    Input& GetInput() const { return *m_input; }
    PhysicsWorld& Physics() const { return *m_physics; }
    NavigationSystem& Navigation() const { return *m_navigation; }
    StorageSystem& Storage() const { return *m_storage; }
    EventSystem& Events() const { return *m_events; }
    AudioSystem& Audio() const { return *m_audio; }
    /// The named commands of input scripts and the console; steps add theirs.
    CommandRegistry& Commands() const { return *m_commands; }
    /// The renderer, or null when headless.
    Renderer* GetRenderer() const { return m_renderer; }
    /// The window, or null when headless.
    Window* GetWindow() const { return m_window.get(); }
    /// The item database the items step loaded (null until then or on errors).
    const std::shared_ptr<ItemDatabase>& Items() const { return m_items; }
    void SetItems(std::shared_ptr<ItemDatabase> items) { m_items = std::move(items); }

    /// Adds a headless snapshot field (see SnapshotRegistry) that is removed with the game.
    void AddSnapshotField(const std::string& name, std::function<std::string()> provider);

private:
    friend std::unique_ptr<InstalledGame> InstallGame(Engine& engine, const GameSetup& setup);

    Engine& m_engine;
    std::string m_errors;
    std::unique_ptr<InputPointerSource> m_pointer;
    std::unique_ptr<Window> m_window;
    Input* m_input = nullptr;
    PhysicsWorld* m_physics = nullptr;
    NavigationSystem* m_navigation = nullptr;
    StorageSystem* m_storage = nullptr;
    EventSystem* m_events = nullptr;
    AudioSystem* m_audio = nullptr;
    CommandRegistry* m_commands = nullptr;
    Renderer* m_renderer = nullptr;
    std::shared_ptr<ItemDatabase> m_items;
    std::vector<std::string> m_snapshotFields;
};

/// Installs the game in `engine` (which must have no systems yet). Check `Ok()` before
/// loading a scene: content with errors leaves the game unstartable.
std::unique_ptr<InstalledGame> InstallGame(Engine& engine, const GameSetup& setup);

}  // namespace cw
