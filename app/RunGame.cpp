// One run of the game: check what it needs, set up the engine and its systems, load the
// first scene, run frames (in a window or headless) until something ends the run.

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "content/InstallGame.h"
#include "content/catalogue/ContentData.h"
#include "content/shell/InstallShell.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/guidance/Narration.h"
#include "game/shell/FixCultureRuntime.h"
#include "game/shell/Settings.h"

namespace cw {
namespace {

// Exit codes besides 0 (a normal stop).
constexpr int kExitBadInput = 2;  // a bad input script, an unknown scene, a log file that cannot be written,
                                  // or a headless run with no end
constexpr int kExitBadContent = 3;    // the item catalogue has errors
constexpr int kExitNoScreenshot = 4;  // --screenshot could not be written
constexpr int kExitStoreInUse = 5;    // another game holds the save store
constexpr int kExitFailure = 6;       // an unexpected failure stopped the game

constexpr const char* kDemoScript = "demo/first-day.txt";
constexpr uint32_t kDemoSeed = 7;

// After a failure escaped the frame loop: quit as usual so that the game saves, and say so.
int StopAfterFailure(Engine& engine, const std::string& what) {
    Log::Error("The game stopped after an unexpected failure: " + what);
    bool saved = true;
    try {
        engine.RunQuit();
        saved = Prefs().Commit();
    } catch (...) {
        saved = false;
    }
    std::cerr << "cinderwood: stopped after an unexpected failure: " << what
              << (saved ? " (progress was saved)" : " (progress could not be saved)") << '\n';
    return kExitFailure;
}

// How many frames to run: the options' limit, or the short demo when nobody can stop it. A
// screenshot with a script is taken once the script has run (see the frame loop). A script
// that quits ends the run itself: cutting it short would look like a pass.
int FrameLimit(const Options& options, const Window* window, bool scriptEnds) {
    if (options.frames) return *options.frames;
    if (options.seconds) return -1;
    if (!options.screenshot.empty() && options.inputScript.empty()) return 2;
    const bool unattended = !window || window->VideoDriver() == "offscreen";
    if (!options.headless && unattended && !scriptEnds) return 10 * options.fps;
    return -1;
}

bool HasQuit(const InputScript& script) {
    for (const InputScriptCommand& c : script.Commands())
        if (c.kind == InputScriptCommand::Kind::Quit) return true;
    return false;
}

std::string ListOf(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "'" : ", '") + name + "'";
    return text;
}

// `screenshot FILE` for scripts and the console: the current state, drawn once more.
void AddScreenshotCommand(CommandRegistry& commands, Renderer* renderer, bool& failed) {
    commands.Add("screenshot FILE", [renderer, &failed](const CommandArgs& args) {
        if (!renderer) {
            failed = true;
            return CommandResult::Failed("no screenshot without a window; " + args[0] + " was not written");
        }
        renderer->Render();
        if (renderer->WriteScreenshot(args[0])) return CommandResult::Ok();
        failed = true;
        return CommandResult::Failed(args[0] + " could not be written");
    });
}

}  // namespace

// A player's own run opens on the title screen; scripts, screenshots, timed and headless
// runs and --scene go straight where they went before.
bool OpensOnTitle(const Options& options) {
    return options.scene.empty() && !options.headless && options.inputScript.empty() &&
           options.screenshot.empty() && !options.frames && !options.seconds;
}

// The demo: the bundled script of the first day on a store that keeps nothing (the player's
// save is never touched), seeded so that every run shows the same day.
Options WithDemo(Options options) {
    if (!options.demo) return options;
    if (options.inputScript.empty()) options.inputScript = ContentDataPath(kDemoScript);
    if (options.storePath.empty()) options.storePath = std::string(KeyValueStore::kMemoryPath);
    if (!options.seed) options.seed = kDemoSeed;
    return options;
}

// Every line of the narration on standard output, as it happens.
void AddNarration(Engine& engine) {
    SceneObject& voice = engine.ActiveScene().CreateObject("Demo Narration");
    voice.AddComponent<Narration>().m_Say = [](const std::string& line) { std::cout << line << std::endl; };
}

int RunGame(const Options& givenOptions) {
    const Options options = WithDemo(givenOptions);
    FixCultureRuntime::FixCulture();
    if (!options.logFile.empty()) {
        auto sink = std::make_shared<FileSink>(options.logFile);
        if (!sink->IsOpen()) {
            std::cerr << "cinderwood: cannot write the log file '" << options.logFile << "'\n";
            return kExitBadInput;
        }
        Log::AddSink(std::move(sink));
    }
    if (options.seed) Random::InitState(*options.seed);

    // stdout carries a script's snapshots alone
    if (!options.inputScript.empty()) Log::SetConsoleToStderr(true);
    // The default store when no --store was given. A second game on one store would
    // overwrite the first one's saves: it stops (the log says why).
    StoreOpenFailure storeFailure = StoreOpenFailure::None;
    if (!OpenPrefs(options.storePath, &storeFailure) && storeFailure == StoreOpenFailure::InUse)
        return kExitStoreInUse;
    Engine engine;
    GameSetup setup;
    if (!options.headless) {
        setup.window = WindowSettings{};
        setup.window->gles = options.gles;
    }
    // Headless runs record their sounds.
    setup.audio = options.headless ? AudioSystem::BackendKind::Recording : AudioSystem::BackendKind::Device;
    // The touch mode setting counts for a player's own runs.
    setup.touch = options.touch || (OpensOnTitle(options) && Settings::Load().m_TouchMode);
    const std::unique_ptr<InstalledGame> game = InstallGame(engine, setup);
    if (!game->Ok()) {  // never start with wrong content (`cinderwood content check` says the same)
        std::cerr << game->Errors();
        return kExitBadContent;
    }
    CommandRegistry& commands = game->Commands();
    Input& input = game->GetInput();
    Window* const window = game->GetWindow();
    Renderer* const renderer = game->GetRenderer();
    bool screenshotFailed = false;
    AddScreenshotCommand(commands, renderer, screenshotFailed);
    // A bad input script stops the run before anything starts; it is read once the game's
    // commands are registered, since it may use them.
    std::optional<InputScript> script;
    if (!options.inputScript.empty()) {
        script = InputScript::Load(options.inputScript, &commands);
        if (!script->Ok()) {
            for (const std::string& error : script->Errors()) std::cerr << error << '\n';
            return kExitBadInput;
        }
    }
    // Nothing would stop it, and unthrottled it would run flat out (writing to the save).
    const bool scriptEnds = script && (HasQuit(*script) || !options.screenshot.empty());
    if (options.headless && !options.frames && !options.seconds && options.screenshot.empty() &&
        !scriptEnds) {
        std::cerr << "cinderwood: a headless run needs an end: --frames N, --seconds S, or an input script "
                     "that ends with quit\n";
        return kExitBadInput;
    }
    const std::string scene =
        !options.scene.empty() ? options.scene : (OpensOnTitle(options) ? kMenuSceneName : kGameSceneName);
    if (!engine.HasScene(scene) || !engine.LoadSceneNow(scene)) {
        std::cerr << "cinderwood: unknown scene '" << scene
                  << "' (the scenes: " << ListOf(engine.SceneNames()) << ")\n";
        return kExitBadInput;
    }
    if (options.demo) AddNarration(engine);
    // With a script, --screenshot shoots once the script's last command has had its frame.
    const bool shootAfterScript =
        script && !options.screenshot.empty() && !options.frames && !options.seconds;

    std::optional<InputScriptPlayer> scriptPlayer;
    if (script) {
        scriptPlayer.emplace(std::move(*script), VirtualInputDevice(input), &commands);
        scriptPlayer->onSnapshot = [&engine] {
            std::cout << SnapshotRegistry::Compose(engine.GetClock().time, engine.GetClock().frameCount)
                      << std::endl;
        };
    }

    // Components' failures stay inside them; this catches what escapes the engine itself:
    // the game quits as it would normally (so the player's progress is written), says why
    // and exits non-zero.
    try {
        const float headlessFrame = 1.0f / static_cast<float>(options.fps);
        const int maxFrames = FrameLimit(options, window, scriptEnds);
        auto lastFrame = std::chrono::steady_clock::now();
        for (int frame = 0; !engine.QuitRequested(); ++frame) {
            if (maxFrames >= 0 && frame >= maxFrames) break;
            if (options.seconds && engine.GetClock().time + 1e-9 >= *options.seconds) break;
            if (shootAfterScript && scriptPlayer->Finished()) break;
            if (scriptPlayer) {
                scriptPlayer->Advance(engine.GetClock().unscaledTime);
                if (scriptPlayer->QuitRequested()) break;
            }
            float frameTime = headlessFrame;
            if (window) {
                window->PumpEvents();
                const auto now = std::chrono::steady_clock::now();
                frameTime = std::clamp(std::chrono::duration<float>(now - lastFrame).count(), 1e-4f, 0.25f);
                lastFrame = now;
            }
            engine.Step(frameTime);
        }

        if (!window)
            Log::Info("Headless run ended after " + std::to_string(engine.GetClock().frameCount) +
                      " frames (" + FormatFloat(static_cast<float>(engine.GetClock().time)) +
                      " s of game time).");
        int exitCode = screenshotFailed ? kExitNoScreenshot : 0;
        if (!options.screenshot.empty()) {
            // The final state, drawn once more and written before quitting.
            if (renderer) {
                renderer->Render();
                if (!renderer->WriteScreenshot(options.screenshot)) exitCode = kExitNoScreenshot;
            } else {
                Log::Error("No screenshot without a window: " + options.screenshot + " was not written.");
                exitCode = kExitNoScreenshot;
            }
        }
        engine.RunQuit();
        return exitCode;
    } catch (const std::exception& e) {
        return StopAfterFailure(engine, e.what());
    } catch (...) {
        return StopAfterFailure(engine, "a failure that is no std::exception");
    }
}

}  // namespace cw
