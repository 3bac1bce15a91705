// The gathering loop in the level as the game starts it: every terrain tree mineable and
// reachable with `approach`, a tree felled into its falling trunk and stump with its wood in
// the inventory, a chest opened, emptied with "Take All" and shut again, the well beside the
// spawn emptied and full again the next morning.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/gathering/GatheringLevel.h"
#include "content/gathering/LootScreen.h"
#include "engine/input/CommandRegistry.h"
#include "engine/scene/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "game/core/GameController.h"
#include "game/core/RaycastData.h"
#include "game/gathering/MineableStone.h"
#include "game/gathering/MineableTree.h"
#include "game/gathering/RefillAtDawn.h"
#include "game/gathering/TreeManager.h"
#include "game/items/InventoryController.h"
#include "game/stations/LootObject.h"
#include "game/ui/MessageDisplayer.h"
#include "game/world/TimeOfDay.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/MessageList.h"

namespace cw::test {
namespace {

// Passed to OnToolHit as the purposes of the tool that strikes the tree.
const std::vector<ToolPurpose> kAxe = {ToolPurpose::CutWood};

class GatheringLevel : public EngineFixture {
protected:
    // The store is set before the game is installed, so that whatever reads Prefs during start-up
    // already finds this one. Failures are only recorded here, because a constructor cannot use
    // ASSERT.
    GatheringLevel() {
        SetPrefs(KeyValueStore::Open(KeyValueStore::kMemoryPath));
        game = InstallGame(*engine, GameSetup{});
        EXPECT_TRUE(game->Ok()) << game->Errors();
        EXPECT_TRUE(engine->LoadSceneNow(kGameSceneName));
        Frames(40);  // past the inventory's start-up guard
        player = GameController::LocalPlayer();
        inventory = InventoryController::Instance();
    }
    // The game goes before the engine it was installed on, and the store is removed last, so that
    // anything still using Prefs while they are torn down finds it. The player and inventory
    // pointers are not owned and need no release.
    ~GatheringLevel() override {
        game.reset();
        engine.reset();
        SetPrefs(nullptr);
    }
    CommandResult Run(const std::string& line) const { return game->Commands().RunLine(line); }
    /// What the view ray rests on after a frame, or null.
    SceneObject* LookedAt() {
        // The ray data has to catch up with a player that "approach" has just moved, hence the
        // frame.
        Frames(1);
        const RaycastDataPtr& ray = player->RaycastData.Get();
        return ray ? ray->HitObject.Get() : nullptr;
    }
    int Count(const char* item) const { return inventory->GetItemCount(item); }

    std::unique_ptr<InstalledGame> game;
    PlayerEventHandler* player = nullptr;
    InventoryController* inventory = nullptr;
};

TEST_F(GatheringLevel, EveryTerrainTreeNearThePlayerIsMineableAndAFelledOneLeavesTrunkStumpAndWood) {
    TreeManager* manager = GameController::TerrainHelpers();
    ASSERT_NE(manager, nullptr);
    Terrain* terrain = manager->GameObject().GetComponent<Terrain>();
    // The manager keeps one entry for each terrain tree, and an entry without a clone is an empty
    // handle. The loop below depends on that.
    ASSERT_EQ(manager->Trees().size(), static_cast<size_t>(terrain->Data().TreeInstanceCount()));
    // Every tree within the clone distance of the player has its clone, those far away none.
    const Vector3 at = player->GetTransform().Position();
    int far = 0;
    for (size_t e = 0; e < manager->Trees().size(); ++e) {
        // The record's position is a fraction of the terrain's size: 0.5 along a side of 200 units
        // lies 100 units from the terrain's own position. TreeIndexOf leads from the manager's
        // entry to that record.
        const TreeInstance& record = manager->InitialTrees()[static_cast<size_t>(manager->TreeIndexOf(e))];
        const Vector3 tree = terrain->GetPosition() + Vector3::Scale(record.position, terrain->Data().Size());
        // Height is left out, so a tree on a slope counts by its distance on the ground.
        const float distance = Vector3(tree.x - at.x, 0, tree.z - at.z).Magnitude();
        // Trees between one and two clone distances are left unchecked: at 1.5 times the distance,
        // a tree may or may not have a clone.
        if (distance <= kTreeCloneDistance) {
            EXPECT_TRUE(manager->Trees()[e]) << e;
        } else if (distance > 2 * kTreeCloneDistance) {
            EXPECT_FALSE(manager->Trees()[e]) << e;
            ++far;
        }
    }
    // Makes sure the check for missing clones really ran on a good number of trees.
    EXPECT_GT(far, 100);
    for (Transform* rock : engine->Find("Rocks")->GetTransform().Children())
        EXPECT_NE(rock->GameObject().GetComponent<MineableStone>(), nullptr);

    ASSERT_TRUE(Run("approach tree").ok);
    SceneObject* looked = LookedAt();
    ASSERT_NE(looked, nullptr);
    MineableObject* tree = looked->GetComponent<MineableTree>();
    ASSERT_NE(tree, nullptr);
    EXPECT_NE(looked->Name().find("Tree"), std::string::npos);
    EXPECT_LT(player->RaycastData.Get()->HitInfo.Distance, 0.5f);  // within the default reach

    // Finds the tree's place in the manager's list; the same number picks the terrain record that
    // is read after the felling.
    size_t index = 0;
    while (manager->Trees()[index].Get() != tree) ++index;
    const int wood = Count("Wood"), sticks = Count("Stick");
    int hits = 0;
    // The limit of 100 keeps the test from hanging if the tree never falls.
    while (!tree->IsDestroyed() && hits < 100) {
        tree->OnToolHit(kAxe, 15, 1);
        ++hits;
    }
    EXPECT_GE(hits, 2);
    // With 3 wood, no sticks and 7 hits, the total must exceed 3 + 0 + 7 - 1 = 9, so at least 10.
    EXPECT_GT(Count("Wood") + Count("Stick"), wood + sticks + hits - 1);  // at least one unit per hit
    // Felling sets the height in the terrain's own record to zero, so the standing tree goes while
    // its entry, and the numbering of the others, stay.
    EXPECT_EQ(terrain->Data().GetTreeInstance(static_cast<int>(index)).heightScale, 0);
    const std::string messages = MessageTexts(*MessageDisplayer::Instance()).front();
    // rfind with position 0 can only match at the very start, so this tests for a prefix.
    EXPECT_EQ(messages.rfind("Gathered <color=#FFEB04>", 0), 0u) << messages;

    Frames(1);
    SceneObject* trunk = nullptr;
    // Which kind of tree "approach" reached is not known, so the first kind with a trunk in the
    // scene is taken.
    for (const char* kind : {"Pine Tree", "Oak Tree", "Birch Tree"})
        if (!trunk) trunk = engine->Find(std::string(kind) + " Trunk");
    ASSERT_NE(trunk, nullptr);
    Frames(240, 1.0f / 60);  // four seconds: it has toppled
    // An upright trunk gives 0 degrees and one lying flat 90, so more than 45 means it has fallen
    // rather than swayed.
    EXPECT_GT(Vector3::Angle(trunk->GetTransform().Up(), Vector3::Up()), 45.0f);

    // Felling changed the terrain data itself, so quitting must put the height back from the
    // records kept at the start.
    engine->RunQuit();
    EXPECT_EQ(terrain->Data().GetTreeInstance(static_cast<int>(index)).heightScale,
              manager->InitialTrees()[index].heightScale);
}

TEST_F(GatheringLevel, AChestOpensTheLootScreenGivesItsItemsAndShutsAgain) {
    ASSERT_TRUE(Run("approach chest").ok);
    SceneObject* looked = LookedAt();
    ASSERT_NE(looked, nullptr);
    LootObject* chest = looked->GetComponent<LootObject>();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(player->InteractOnce.Try());
    EXPECT_TRUE(inventory->State.Is(ET::InventoryState::Loot));
    const LootWindow* window = engine->FindObjectOfType<LootWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    Frames(60);
    // The open lid has a negative angle, and 60 frames give it time to swing past -60.
    EXPECT_LT(chest->CurrentRotation(), -60);

    const int rope = Count("Rope");
    EXPECT_TRUE(Run("takeall").ok);
    EXPECT_GT(Count("Rope"), rope);
    for (const auto& holder : chest->ItemHolders()) EXPECT_FALSE(holder->HasItem());

    // Closing the inventory also has to hide the window and shut the lid; the frames after it let
    // the lid swing back to about 0.
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Closed));
    Frames(90);
    EXPECT_FALSE(window->IsShown());
    EXPECT_NEAR(chest->CurrentRotation(), 0, 0.1f);
    // With no loot screen open there is nothing to take from, so the command must report failure.
    EXPECT_FALSE(Run("takeall").ok);
}

TEST_F(GatheringLevel, ApproachFindsThingsByPlainWordsOnly) {
    for (const char* word : {"Rock", "Chest", "Berry Bush", "Stick", "Well"}) {
        // The quotes keep a name with a space, such as Berry Bush, together as one argument.
        ASSERT_TRUE(Run(std::string("approach \"") + word + "\"").ok) << word;
        SceneObject* looked = LookedAt();
        ASSERT_NE(looked, nullptr) << word;
        EXPECT_NE(looked->Name().find(word), std::string::npos) << word << ": " << looked->Name();
    }
    EXPECT_FALSE(Run("approach Spaceship").ok);
}

TEST_F(GatheringLevel, TheWellBesideTheSpawnGivesTwoWaterBottlesAndHasThemAgainAfterDawn) {
    // Taken before "approach" moves the player, as the well's distance is measured from the spawn.
    const Vector3 spawn = player->GetTransform().Position();
    ASSERT_TRUE(Run("approach Well").ok);
    SceneObject* looked = LookedAt();
    ASSERT_NE(looked, nullptr);
    EXPECT_EQ(looked->Name(), "Well");
    const Vector3 at = looked->GetTransform().Position();
    EXPECT_LT(Vector3(at.x - spawn.x, 0, at.z - spawn.z).Magnitude(), 8.0f);
    EXPECT_TRUE(engine->Find("Open Hint")->ActiveSelf());  // "Press E to open", as for a chest
    LootObject* well = looked->GetComponent<LootObject>();
    ASSERT_NE(well, nullptr);
    ASSERT_NE(looked->GetComponent<RefillAtDawn>(), nullptr);
    // Adds up stack sizes rather than holders, so one stack of two and two single bottles both
    // give 2. It reads the holders afresh on each call.
    auto bottles = [&] {
        int count = 0;
        for (const auto& holder : well->ItemHolders())
            if (holder->HasItem() && holder->CurrentItem()->Name() == "Water Bottle")
                count += holder->CurrentItem()->CurrentInStack();
        return count;
    };
    EXPECT_EQ(bottles(), 2);

    ASSERT_TRUE(player->InteractOnce.Try());
    EXPECT_TRUE(inventory->State.Is(ET::InventoryState::Loot));
    Frames(60);  // the inventory closes only after a short guard
    // Counted just before the taking, so bottles the player already had do not upset the
    // comparison.
    const int carried = Count("Water Bottle");
    EXPECT_TRUE(Run("takeall").ok);
    EXPECT_EQ(Count("Water Bottle"), carried + 2);
    EXPECT_EQ(bottles(), 0);
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Closed));

    // The evening and the night go by: empty until the day begins.
    ASSERT_TRUE(Run("time 0.8").ok);
    // A frame follows each clock change so that the components see every step of the day, not just
    // the last.
    Frames(1);
    // Going from 0.8 to 0.2 passes midnight into the next day but is still night, so this step
    // alone must not refill the well.
    ASSERT_TRUE(Run("time 0.2").ok);
    Frames(1);
    EXPECT_TRUE(TimeOfDay::Instance()->State.Is(ET::TimeOfDay::Night));
    EXPECT_EQ(bottles(), 0);
    // Just past the end of the night, which is the change that brings the bottles back.
    ASSERT_TRUE(Run("time 0.26").ok);
    Frames(1);
    EXPECT_EQ(bottles(), 2);
    EXPECT_EQ(Count("Water Bottle"), carried + 2);  // the ones taken stay taken
}

}  // namespace
}  // namespace cw::test
