// The terrain's trees as mineable clones: which trees get one and where, the terrain's
// record hidden when a clone is felled, and the list put back when the application quits.

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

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
    /// A terrain at (100, 0, 100) of size (500, 60, 500) with `trees` and a manager of `creators`
    /// (clones near `focus` only, with a clone distance).
    TreeManager& Build(std::vector<TreeInstance> trees, std::vector<TreeCreator> creators,
                       float cloneDistance = 0, SceneObject* focus = nullptr) {
        TreeManager* manager = nullptr;
        engine->Build([&] {
            SceneObject& object = Make("Terrain");
            object.GetTransform().SetPosition({100, 0, 100});
            terrain = &object.AddComponent<Terrain>();
            terrain->Data().SetSize({500, 60, 500});
            terrain->Data().SetTreeInstances(std::move(trees));
            manager = &object.AddComponent<TreeManager>();
            manager->m_TreeCreators = std::move(creators);
            manager->m_CloneDistance = cloneDistance;
            manager->m_Focus = Handle<SceneObject>(focus);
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

// Eleven trees 50 m apart along x = 100 ... 600 at z = 350, clones within 20 m of a walker.
class NearTreesTest : public TreeManagerTest {
protected:
    NearTreesTest() {
        for (int i = 0; i <= 10; ++i) trees.push_back(Tree(0, {0.1f * static_cast<float>(i), 0, 0.5f}));
        walker = &Make("Walker");
        WalkTo(100);
        manager = &Build(trees, {Creator(0, "Pine Tree")}, kDistance, walker);
        Frames(1);
    }
    void WalkTo(float x) {
        walker->GetTransform().SetPosition({x, 3, 350});
        Frames(1);
    }
    float DistanceTo(size_t entry) const {
        return std::fabs(100 + 50 * static_cast<float>(entry) - walker->GetTransform().Position().x);
    }

    static constexpr float kDistance = 20;
    std::vector<TreeInstance> trees;
    SceneObject* walker = nullptr;
    TreeManager* manager = nullptr;
};

TEST_F(NearTreesTest, TreesWithinTheDistanceAlwaysHaveClonesAndFarOnesNone) {
    EXPECT_TRUE(manager->Trees()[0]);
    EXPECT_EQ(manager->CloneCount(), 1);
    // There and back again, a metre a frame: every tree within the distance is mineable at
    // once; the clones of trees left far behind are let go.
    for (int step = 0; step <= 1000; ++step) {
        WalkTo(100 + static_cast<float>(step <= 500 ? step : 1000 - step));
        for (size_t e = 0; e < manager->Trees().size(); ++e) {
            const bool clone = static_cast<bool>(manager->Trees()[e]);
            if (DistanceTo(e) <= kDistance) {
                ASSERT_TRUE(clone) << "step " << step << ", tree " << e;
            }
            if (DistanceTo(e) > 3 * kDistance) {
                ASSERT_FALSE(clone) << "step " << step << ", tree " << e;
            }
        }
        ASSERT_LE(manager->CloneCount(), 3);
    }
    SceneObject* parent = terrain->GameObject().FindDescendant("Trees");
    EXPECT_EQ(parent->GetTransform().ChildCount(), manager->CloneCount());
    EXPECT_EQ(terrain->Data().TreeInstances(), trees);
}

TEST_F(NearTreesTest, FelledTreesStayFelledAndDamagedOnesKeepTheirClone) {
    WalkTo(250);
    MineableObject* damaged = manager->Trees()[3].Get();
    ASSERT_NE(damaged, nullptr);
    damaged->ReceiveDamage(10);
    WalkTo(300);
    MineableObject* felled = manager->Trees()[4].Get();
    ASSERT_NE(felled, nullptr);
    felled->DestroyObject();
    Frames(1);
    EXPECT_EQ(terrain->Data().GetTreeInstance(4).heightScale, 0);

    WalkTo(600);
    WalkTo(300);
    EXPECT_TRUE(manager->IsFelled(4));
    EXPECT_FALSE(manager->Trees()[4]);
    EXPECT_EQ(terrain->Data().GetTreeInstance(4).heightScale, 0);
    EXPECT_EQ(manager->Trees()[3].Get(), damaged);  // the same clone, still hurt
    EXPECT_LT(damaged->Health(), 100);
    // Nor does a felled tree come back when asked for the nearest one.
    MineableObject* nearest = manager->CloneNearestTree({300, 0, 350}, [](std::string_view) { return true; });
    EXPECT_NE(nearest, nullptr);
    EXPECT_NE(nearest, manager->Trees()[4].Get());

    engine->RunQuit();
    EXPECT_EQ(terrain->Data().TreeInstances(), trees);
}

TEST_F(NearTreesTest, TheNearestTreeAskedForGetsItsCloneAtOnce) {
    MineableObject* far =
        manager->CloneNearestTree({480, 0, 350}, [](std::string_view name) { return name == "Pine Tree"; });
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(manager->Trees()[8].Get(), far);
    EXPECT_NEAR(far->GetTransform().Position().x, 500, 1e-3f);
    EXPECT_EQ(manager->CloneNearestTree({480, 0, 350}, [](std::string_view name) { return name == "Oak"; }),
              nullptr);
}

}  // namespace
}  // namespace cw::test
