#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Options.h"
#include "content/src/Content.h"
#include "content/src/ItemCatalogue.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gl/Overlay.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/SdlInput.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/StorageSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputPointerSource.h"

namespace cw {

int RunGame(const Options& options) {
    if (!options.logFile.empty()) Log::AddSink(std::make_shared<FileSink>(options.logFile));
    if (options.seed) Random::InitState(*options.seed);

    // A bad input script stops the run before anything starts.
    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        script = InputScript::Load(options.inputScript);
        if (!script->Ok()) {
            for (const std::string& error : script->Errors()) std::cerr << error << '\n';
            return 2;
        }
    }

    // Never start with a wrong item database (`cinderwood content check` shows the same report).
    CatalogueReport itemReport;
    if (!LoadItemCatalogue(ShippedItemCataloguePath(), itemReport)) {
        std::cerr << itemReport.ToText();
        return 3;
    }
    for (const auto& problem : itemReport.problems) Log::Warning(itemReport.Describe(problem));

    OpenPrefs(options.storePath);  // the default store when no --store was given
    InputPointerSource pointer;  // widgets see the pointer that input scripts move
    Engine engine;
    Input& input = engine.AddSystem<Input>();  // first, so every system sees this frame's input
    engine.AddSystem<StorageSystem>();
    engine.AddSystem<EventSystem>().SetPointerSource(&pointer);
    // Before the scene loads, so sources that play on waking are heard. Headless runs record.
    AudioSystem::Install(engine, options.headless ? AudioSystem::BackendKind::Recording : AudioSystem::BackendKind::Device);
    RegisterContent(engine);
    const std::string scene = options.scene.empty() ? kGameSceneName : options.scene;
    if (!engine.LoadSceneNow(scene)) {
        std::cerr << "cinderwood: unknown scene '" << scene << "'\n";
        return 2;
    }

    std::optional<InputScriptPlayer> scriptPlayer;
    if (script) {
        scriptPlayer.emplace(std::move(*script), VirtualInputDevice(input));
        scriptPlayer->onSnapshot = [&engine] {
            std::cout << SnapshotRegistry::Compose(engine.GetClock().time, engine.GetClock().frameCount) << std::endl;
        };
    }

    // The window build: a window, the renderer as the last system (it draws in EndFrame),
    // the debug overlay. Without a window the same game runs headless.
    std::unique_ptr<Window> window;
    Renderer* renderer = nullptr;
    if (!options.headless) {
        window = Window::Open();
        if (window) {
            renderer = &engine.AddSystem<Renderer>(*window);
            Overlay::Init(*window);
            InstallSdlCursorControl(input);
            Log::Info("Window on " + window->VideoDriver() + " (" + window->GlRenderer() + ")");
        } else {
            Log::Warning("No window could be opened; running headless instead.");
        }
    }
    const bool headless = !window;
    const float dt = 1.0f / static_cast<float>(options.fps);
    int maxFrames = options.frames.value_or(-1);
    // Nobody can close an offscreen window: without a limit it runs the short demo too.
    const bool unattended = headless || window->VideoDriver() == "offscreen";
    if (!options.frames && !options.seconds && !options.headless && unattended) maxFrames = 10 * options.fps;
    if (!options.frames && !options.seconds && !options.screenshot.empty()) maxFrames = 2;
    auto lastFrame = std::chrono::steady_clock::now();
    for (int frame = 0; !engine.QuitRequested(); ++frame) {
        if (maxFrames >= 0 && frame >= maxFrames) break;
        if (options.seconds && engine.GetClock().time + 1e-9 >= *options.seconds) break;
        if (scriptPlayer) {
            scriptPlayer->Advance(engine.GetClock().unscaledTime);
            if (scriptPlayer->QuitRequested()) break;
        }
        float frameTime = dt;
        if (window) {
            window->PumpEvents();
            const auto now = std::chrono::steady_clock::now();
            frameTime = std::clamp(std::chrono::duration<float>(now - lastFrame).count(), 1e-4f, 0.25f);
            lastFrame = now;
        }
        engine.Step(frameTime);
    }
    int exitCode = 0;
    if (!options.screenshot.empty()) {
        // The final state, drawn once more and written before quitting.
        if (renderer) {
            renderer->Render();
            if (!renderer->WriteScreenshot(options.screenshot)) exitCode = 4;
        } else {
            Log::Error("No screenshot without a window: " + options.screenshot + " was not written.");
            exitCode = 4;
        }
    }
    engine.RunQuit();
    if (renderer) engine.RemoveSystem(renderer);  // its GL objects go while the context lives
    return exitCode;
}

}  // namespace cw
