#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>

#include "app/Options.h"
#include "content/src/Content.h"
#include "content/src/ItemCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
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

    const bool headless = true;  // the window build arrives with the renderer
    if (!options.headless && headless)
        Log::Info("No window build yet: running headless for a short demo.");
    const float dt = 1.0f / static_cast<float>(options.fps);
    int maxFrames = options.frames.value_or(-1);
    if (!options.frames && !options.seconds && !options.headless) maxFrames = 10 * options.fps;
    for (int frame = 0; !engine.QuitRequested(); ++frame) {
        if (maxFrames >= 0 && frame >= maxFrames) break;
        if (options.seconds && engine.GetClock().time + 1e-9 >= *options.seconds) break;
        if (scriptPlayer) {
            scriptPlayer->Advance(engine.GetClock().unscaledTime);
            if (scriptPlayer->QuitRequested()) break;
        }
        engine.Step(dt);
    }
    engine.RunQuit();
    return 0;
}

}  // namespace cw
