#include "content/InstallGame.h"

#include "content/InstallSteps.h"
#include "content/debug/WorldSnapshot.h"
#include "content/items/ItemIcons.h"
#include "engine/core/Log.h"
#include "engine/gl/Overlay.h"
#include "engine/gl/Renderer.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/ModelIcons.h"
#include "engine/scene/Engine.h"
#include "engine/storage/StorageSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputPointerSource.h"
#include "game/items/ItemDatabase.h"

namespace cw {

InstalledGame::InstalledGame(Engine& engine) : m_engine(engine) {}

InstalledGame::~InstalledGame() {
    for (const std::string& name : m_snapshotFields) SnapshotRegistry::Remove(name);
    // The renderer's GL objects go while the window's context lives.
    if (m_renderer) {
        m_engine.RemoveSystem(m_renderer);
        ModelIcons::Clear();  // their textures went with the renderer
    }
    if (m_window) Overlay::Shutdown();
}

void InstalledGame::AddError(const std::string& text) {
    m_errors += text;
    if (!text.empty() && text.back() != '\n') m_errors += '\n';
}

void InstalledGame::AddSnapshotField(const std::string& name, std::function<std::string()> provider) {
    if (SnapshotRegistry::Add(name, std::move(provider))) m_snapshotFields.push_back(name);
}

std::unique_ptr<InstalledGame> InstallGame(Engine& engine, const GameSetup& setup) {
    auto game = std::make_unique<InstalledGame>(engine);
    InstalledGame& g = *game;
    // Frame order: input first, so every system sees this frame's input; physics steps
    // before navigation moves its agents; saves are committed and pointer events sent
    // before sounds are mixed; the renderer last, because it draws in EndFrame.
    g.m_input = &engine.AddSystem<Input>();
    g.m_physics = &engine.AddSystem<PhysicsWorld>();
    g.m_navigation = &engine.AddSystem<NavigationSystem>();
    g.m_storage = &engine.AddSystem<StorageSystem>();
    g.m_pointer = std::make_unique<InputPointerSource>();  // widgets see the pointer scripts move
    g.m_events = &engine.AddSystem<EventSystem>();
    g.m_events->SetPointerSource(g.m_pointer.get());
    // Before any scene loads, so sources that play on waking are heard.
    g.m_audio = &AudioSystem::Install(engine, setup.audio);
    g.m_commands = &CommandRegistry::Install(engine);
    if (setup.window) {
        g.m_window = Window::Open(*setup.window);
        if (g.m_window) {
            g.m_renderer = &engine.AddSystem<Renderer>(*g.m_window);
            Overlay::Init(*g.m_window);
            InstallSdlCursorControl(*g.m_input);
            Log::Info("Window on " + g.m_window->VideoDriver() + " (" + g.m_window->GlRenderer() + ")");
        } else {
            Log::Warning("No window could be opened; running headless instead.");
        }
    }

    g.AddSnapshotField("scene", [&engine] { return SnapshotRegistry::Quote(engine.ActiveScene().Name()); });
    g.AddSnapshotField("world", [&engine] { return SnapshotRegistry::Quote(WorldStateHash(engine)); });
    g.AddSnapshotField("inventory_open", &InventoryOpenField);
    g.AddSnapshotField("camera", &ViewCameraField);
    InstallContext context{engine, setup, g, {}};
    for (const InstallStep& step : InstallSteps()) {
        step.install(context);
        if (!g.Ok()) break;  // later steps may rely on what this one failed to load
    }
    if (g.Ok() && g.m_renderer && g.m_renderer->Ready() && g.Items())
        BakeItemIcons(engine, *g.m_renderer, *g.Items());
    return game;
}

}  // namespace cw
