// The terrain's trees as mineable clones: which trees get one and where, the terrain's
// record hidden when a clone is felled, and the list put back when the application quits.

#include <gtest/gtest.h>

#include "engine/terrain/Terrain.h"
#include "game/core/GameController.h"
#include "game/gathering/MineableTree.h"
#include "game/gathering/TreeManager.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

class TreeManagerTest : public EngineFixture {
protected:
    TreeManagerTest() {
        engine->RegisterTemplate("Pine Tree", [](SceneObject& root) { root.AddComponent<MineableTree>(); });
        engine->RegisterTemplate(
            "Oak Tree", [](SceneObject& root) { root.AddComponent<MineableTree>().m_Resistance = 0.25f; });
    }
    static TreeCreator Creator(int prototype, std::string name, Vector3 offset = {}, Vector3 rotation = {}) {
        return TreeCreator{prototype, std::move(name), offset, rotation};
    }
    static TreeInstance Tree(int prototype, Vector3 at = {0.5f, 0.1f, 0.5f}) {
        TreeInstance t;
        t.position = at;
        t.prototypeIndex = prototype;
        return t;
    }
    /// A terrain at (100, 0, 100) of size (500, 60, 500) with `trees` and a manager of `creators`.
    TreeManager& Build(std::vector<TreeInstance> trees, std::vector<TreeCreator> creators) {
        TreeManager* manager = nullptr;
        engine->Build([&] {
            SceneObject& object = Make("Terrain");
            object.GetTransform().SetPosition({100, 0, 100});
            terrain = &object.AddComponent<Terrain>();
            terrain->Data().SetSize({500, 60, 500});
            terrain->Data().SetTreeInstances(std::move(trees));
            manager = &object.AddComponent<TreeManager>();
            manager->m_TreeCreators = std::move(creators);
        });
        return *manager;
    }
    Terrain* terrain = nullptr;
};

TEST_F(TreeManagerTest, ClonesStandInTerrainSizeOnlyForTreesWithACreator) {
    TreeManager& manager = Build(
        {Tree(2), Tree(0, {0.2f, 0, 0.4f}), Tree(1), Tree(1)},
        {Creator(0, "Pine Tree", {0, 1, 0}, {0, 90, 0}), Creator(0, "Oak Tree"), Creator(1, "Oak Tree")});
    // Prototype 2 has no creator: three entries for four trees, in tree order.
    ASSERT_EQ(manager.Trees().size(), 3u);
    const MineableObject* first = manager.Trees()[0].Get();
    // Where the terrain at (100, 0, 100) draws the tree, raised by the creator's offset.
    EXPECT_EQ(first->GetTransform().Position(), Vector3(200, 1, 300));
    EXPECT_EQ(first->m_Resistance, 0.5f);  // the first creator of a prototype wins
    EXPECT_NEAR(first->GetTransform().EulerAngles().y, 90, 0.01f);
    EXPECT_EQ(manager.Trees()[1]->m_Resistance, 0.25f);
    const Vector3 plain = manager.Trees()[2]->GetTransform().Position();
    EXPECT_NEAR(plain.x, 350, 1e-3f);
    EXPECT_NEAR(plain.y, 6, 1e-3f);
    EXPECT_NEAR(plain.z, 350, 1e-3f);
    // One "Trees" object below the terrain holds every clone.
    SceneObject* parent = terrain->GameObject().FindDescendant("Trees");
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->GetTransform().ChildCount(), 3);
    EXPECT_EQ(parent->GetTransform().Position(), Vector3(100, 0, 100));
    EXPECT_EQ(GameController::TerrainHelpers(), &manager);
}

TEST_F(TreeManagerTest, FellingHidesOnlyItsOwnRecordAndQuitRestoresTheList) {
    std::vector<TreeInstance> trees;
    for (int i = 0; i < 5; ++i) trees.push_back(Tree(0, {0.1f * i, 0, 0.5f}));
    TreeManager& manager = Build(trees, {Creator(0, "Pine Tree")});
    ASSERT_EQ(manager.Trees().size(), 5u);
    manager.Trees()[3]->DestroyObject();
    Frames(1);
    EXPECT_FALSE(manager.Trees()[3]);
    for (int i = 0; i < 5; ++i) {
        const TreeInstance record = terrain->Data().GetTreeInstance(i);
        EXPECT_EQ(record.widthScale, i == 3 ? 0 : 1) << i;
        EXPECT_EQ(record.heightScale, i == 3 ? 0 : 1) << i;
        EXPECT_EQ(record.position, trees[i].position) << i;
    }
    engine->RunQuit();
    EXPECT_EQ(terrain->Data().TreeInstances(), trees);
}

TEST_F(TreeManagerTest, NoRecordsOrNoTemplateMakeNoClones) {
    EXPECT_TRUE(Build({}, {Creator(0, "Pine Tree")}).Trees().empty());
    TreeManager& manager = Build({Tree(0), Tree(1)}, {Creator(0, ""), Creator(1, "Pine Tree")});
    ASSERT_EQ(manager.Trees().size(), 2u);
    EXPECT_FALSE(manager.Trees()[0]);
    EXPECT_TRUE(manager.Trees()[1]);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error,
        "[TreeCreator] - This tree creator has no tree template assigned! | Prototype Index: 0"));
}

}  // namespace
}  // namespace cw::test
