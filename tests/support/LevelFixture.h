#pragma once
// The level as the game starts it: a store in memory, the whole game installed through its one
// entry point, the level loaded and a few frames run, the local player found. `Restart` is a
// new engine on the same store, as the game started again.
//
// Header-only on purpose: each test program links only the libraries it uses.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "engine/input/CommandRegistry.h"
#include "engine/scene/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {

class LevelFixture : public EngineFixture {
protected:
    LevelFixture() { SetPrefs(KeyValueStore::Open(KeyValueStore::kMemoryPath)); }
    ~LevelFixture() override {
        Time::SetScale(1);
        game.reset();
        engine.reset();
        SetPrefs(nullptr);
    }

    /// Installs the game, loads the level and runs `frames` frames.
    void StartLevel(int frames = 2, const GameSetup& setup = GameSetup{}) {
        game = InstallGame(*engine, setup);
        ASSERT_TRUE(game->Ok()) << game->Errors();
        ASSERT_TRUE(engine->LoadSceneNow(kGameSceneName));
        Frames(frames);
        player = GameController::LocalPlayer();
    }
    /// The game started again on the same store.
    void Restart(int frames = 2) {
        game.reset();
        engine.reset();
        engine = std::make_unique<Engine>();
        scene = &engine->CreateScene("test");
        StartLevel(frames);
    }
    CommandResult Run(const std::string& line) const { return game->Commands().RunLine(line); }

    std::unique_ptr<InstalledGame> game;
    PlayerEventHandler* player = nullptr;
};

}  // namespace cw::test
