#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/storage/StorageSystem.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/EventSystem.h"
#include "game/items/ItemDatabase.h"
#include "game/stations/ItemPickup.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

class InstallGameTest : public EngineFixture {
protected:
    ~InstallGameTest() override {
        game.reset();
        engine.reset();
    }
    std::unique_ptr<InstalledGame> game;
};

// The level as the game starts it: the systems the game needs are there, the level loads
// without a complaint, and a dropped item falls under gravity and comes to rest on the
// ground, which only happens when physics really runs.
TEST_F(InstallGameTest, TheRealLevelHasPhysicsAndADroppedItemLandsOnTheGround) {
    game = InstallGame(*engine, GameSetup{});
    ASSERT_TRUE(game->Ok()) << game->Errors();
    EXPECT_EQ(engine->GetSystem<PhysicsWorld>(), &game->Physics());
    EXPECT_EQ(engine->GetSystem<NavigationSystem>(), &game->Navigation());
    EXPECT_NE(engine->GetSystem<StorageSystem>(), nullptr);
    EXPECT_NE(engine->GetSystem<EventSystem>(), nullptr);
    EXPECT_EQ(game->GetRenderer(), nullptr) << "headless unless a window is asked for";
    ASSERT_TRUE(engine->LoadSceneNow(kGameSceneName));
    Frames(2);
    for (const LogEntry& entry : log.sink->Entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;

    Terrain* terrain = Terrain::ActiveTerrain();
    ASSERT_NE(terrain, nullptr);
    const Vector3 spot{250, 0, 90};  // behind the player's spawn point
    const float ground = terrain->SampleWorldHeight(spot);
    SceneObject* drop = engine->Instantiate("Wood Pickup", {spot.x, ground + 20, spot.z});
    ASSERT_NE(drop, nullptr);
    ASSERT_NE(drop->GetComponent<ItemPickup>(), nullptr);
    Rigidbody* body = drop->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);

    Frames(30, 1.0f / 30);  // one second: falling freely, about 4.9 m
    const float fallen = ground + 20 - drop->GetTransform().Position().y;
    EXPECT_GT(fallen, 3.5f);
    EXPECT_LT(fallen, 6.0f);
    EXPECT_LT(body->Velocity().y, -7.0f);

    Frames(150, 1.0f / 30);  // five more: landed and at rest
    EXPECT_NEAR(drop->GetTransform().Position().y, ground, 0.5f);
    EXPECT_LT(body->Velocity().Magnitude(), 0.1f);
}

// Content with errors leaves the game unstartable: the errors say what is wrong and no
// scene is registered to start.
TEST_F(InstallGameTest, ACatalogueWithErrorsStopsTheGame) {
    const std::string path = ::testing::TempDir() + "broken-items.json";
    std::ofstream(path)
        << R"({"categories": [{"name": "Materials", "items": [{"name": "Wood", "stackSize": 0}]}]})";
    GameSetup setup;
    setup.itemCatalogue = path;
    game = InstallGame(*engine, setup);
    EXPECT_FALSE(game->Ok());
    EXPECT_NE(game->Errors().find("stackSize"), std::string::npos) << game->Errors();
    EXPECT_FALSE(engine->HasScene(kGameSceneName));
    std::remove(path.c_str());
}

}  // namespace
}  // namespace cw::test
