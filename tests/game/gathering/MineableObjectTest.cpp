// Trees and rocks worked with tools: purposes, damage, loot on every qualifying hit with its
// message, and the destroyed form put in place exactly once.

#include <gtest/gtest.h>

#include "game/gathering/MineableObject.h"
#include "game/gathering/MineableStone.h"
#include "game/gathering/MineableTree.h"
#include "tests/game/items/ItemTestData.h"
#include "tests/support/InventoryScene.h"
#include "tests/support/MessageList.h"

namespace cw::test {
namespace {

// Marks the destroyed form so that Stumps can find and count it by type.
struct StumpMark : Component {};

const std::vector<ToolPurpose> kAxe = {ToolPurpose::CutWood};
const std::vector<ToolPurpose> kPickaxe = {ToolPurpose::BreakRocks};

class MineableObjectTest : public InventoryScene {
protected:
    void SetUp() override {
        BuildScene({});
        messages = &AddMessageList(*engine, *scene);
        engine->RegisterTemplate("Stump", [](SceneObject& root) { root.AddComponent<StumpMark>(); });
    }
    // The loot entry gives name, chance, lowest amount and an upper bound that is itself excluded:
    // 1 and 2 yield exactly one wood per hit.
    template <class Kind = MineableTree>
    Kind& Mineable(std::vector<LootItem> loot = {{"Wood", 1, 1, 2}}) {
        SceneObject& object = InventoryScene::Make("Pine Tree");
        object.GetTransform().SetPosition({10, 0, 5});
        object.GetTransform().SetLocalScale({2, 2, 2});
        auto& mineable = object.AddComponent<Kind>();
        mineable.m_Loot = std::move(loot);
        mineable.m_DestroyedObject = "Stump";
        // Counts in the object's scale: 0.5 times 2 raises the stump by 1, from (10, 0, 5) to (10,
        // 1, 5).
        mineable.m_DestroyedObjectOffset = {0, 0.5f, 0};
        return mineable;
    }
    std::vector<StumpMark*> Stumps() const { return engine->FindObjectsOfType<StumpMark>(); }
    MessageDisplayer* messages = nullptr;
};

TEST_F(MineableObjectTest, ADefaultTreeFallsOnTheFourteenthHitAndEveryHitGivesLoot) {
    MineableTree& tree = Mineable();
    CallCounter destroyed;
    tree.Destroyed.AddListener(destroyed.Listener());
    // A hit with 15 takes 7.5 health, so 13 hits take 97.5 and leave 2.5. The fourteenth uses up
    // the rest and still pays out its wood, hence 14 units.
    for (int hit = 1; hit <= 13; ++hit) tree.OnToolHit(kAxe, 15, 1);
    EXPECT_FLOAT_EQ(tree.Health(), 2.5f);
    EXPECT_TRUE(Stumps().empty());
    tree.OnToolHit(kAxe, 15, 1);
    EXPECT_EQ(destroyed.count, 1);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 14);
    EXPECT_EQ(messages->Lines().size(), 14u);
    EXPECT_EQ(MessageTexts(*messages).front(), "Gathered <color=#FFEB04>Wood</color> x 1");
    EXPECT_EQ(messages->Lines().front()->GetColor(), Color(0.5f, 0.5f, 0.5f, 1));

    // Further hits in the same frame neither fell it again nor give more.
    tree.OnToolHit(kAxe, 15, 1);
    // Damage can arrive without a tool as well, so this path must respect the fallen state too.
    tree.ReceiveDamage(100);
    EXPECT_EQ(destroyed.count, 1);
    ASSERT_EQ(Stumps().size(), 1u);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 14);
    // Until the frame has run the fallen tree is still there, which is why the calls above could
    // reach it.
    Frames(1);
    EXPECT_TRUE(engine->FindObjectsOfType<MineableTree>().empty());
    // Offset in the object's axes and scale, no rotation.
    EXPECT_EQ(Stumps()[0]->GetTransform().Position(), Vector3(10, 1, 5));
    EXPECT_EQ(Stumps()[0]->GetTransform().Rotation(), Quaternion::Identity());
}

TEST_F(MineableObjectTest, AToolOfTheWrongPurposeDoesNothing) {
    MineableStone& rock = Mineable<MineableStone>({{"Stone", 1, 1, 3}});
    rock.m_RequiredToolPurpose = ToolPurpose::BreakRocks;
    rock.OnToolHit(kAxe, 15, 1);
    // An empty list of purposes matches nothing. A tool with several needs just one that fits, as
    // the last hit shows.
    rock.OnToolHit({}, 15, 1);
    EXPECT_FLOAT_EQ(rock.Health(), 100);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Stone"), 0);
    EXPECT_TRUE(messages->Lines().empty());
    rock.OnToolHit({ToolPurpose::CutWood, ToolPurpose::BreakRocks}, 15, 1);
    EXPECT_FLOAT_EQ(rock.Health(), 92.5f);
}

TEST_F(MineableObjectTest, LootFollowsTheChancesAndTheToolsEfficiency) {
    MineableTree& tree = Mineable({{"Wood", 0, 1, 2}, {"Arrow", 0, 1, 2}, {"Stone", 1, 1, 3}});
    // Keeps the tree standing for all 50 hits, so that each of them can give loot.
    tree.m_CurrentHealth = 1e9f;
    for (int i = 0; i < 50; ++i) tree.OnToolHit(kAxe, 1, 0.5f);  // 1 or 2 units, halved, rounded up
    // Both amounts end as 1: 1 * 0.5 is 0.5, rounded up to 1, and 2 * 0.5 is 1. So 50 hits give
    // exactly 50 whatever the draws.
    EXPECT_EQ(Container("Inventory")->GetItemCount("Stone"), 50);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood") + Container("Inventory")->GetItemCount("Arrow"),
              0);
    EXPECT_EQ(tree.GetLootProbabilities(), (std::vector<float>{0, 0, 1}));
}

TEST_F(MineableObjectTest, LootThatDoesNotFitIsLostAndShowsNoMessage) {
    // One arrow in each slot is enough, since wood can't join a stack of another kind.
    for (size_t i = 0; i < Container("Inventory")->Slots().size(); ++i)
        HolderOf("Inventory", i).SetItem(NewItem(InventoryItems::kArrow, 1));
    MineableTree& tree = Mineable();
    tree.OnToolHit(kAxe, 15, 1);
    EXPECT_FLOAT_EQ(tree.Health(), 92.5f);  // still damaged
    EXPECT_TRUE(messages->Lines().empty());
    // Now the wood fits but the message is switched off, so the empty list has a different cause
    // than before.
    tree.m_ShowGatherMessage = false;
    HolderOf("Inventory", 0).SetItem(nullptr);
    tree.OnToolHit(kAxe, 15, 1);
    EXPECT_EQ(Container("Inventory")->GetItemCount("Wood"), 1);
    EXPECT_TRUE(messages->Lines().empty());
}

}  // namespace
}  // namespace cw::test
