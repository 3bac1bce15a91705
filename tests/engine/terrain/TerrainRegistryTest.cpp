#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

using TerrainRegistry = EngineFixture;

std::vector<Terrain*> Listed() {
    return Terrain::EnabledTerrains();
}

// The list the renderer and navigation read instead of searching the scene: enabled terrains
// on active objects only, in enabling order, with a version that moves on every change.
TEST_F(TerrainRegistry, FollowsEnablingActivationAndDestructionInEnablingOrder) {
    ASSERT_TRUE(Listed().empty());
    Terrain& a = Make("A").AddComponent<Terrain>();
    Terrain& b = Make("B").AddComponent<Terrain>();
    SceneObject& parent = Make("Parent");
    Terrain& c = Make("C", &parent.GetTransform()).AddComponent<Terrain>();
    EXPECT_EQ(Listed(), (std::vector<Terrain*>{&a, &b, &c}));

    uint64_t version = Terrain::EnabledTerrainsVersion();
    auto changed = [&version] {
        const uint64_t now = Terrain::EnabledTerrainsVersion();
        const bool moved = now != version;
        version = now;
        return moved;
    };

    a.SetEnabled(false);
    EXPECT_TRUE(changed());
    EXPECT_EQ(Listed(), (std::vector<Terrain*>{&b, &c}));
    a.SetEnabled(true);  // joins at the end: enabling order, not scene order
    EXPECT_TRUE(changed());
    EXPECT_EQ(Listed(), (std::vector<Terrain*>{&b, &c, &a}));

    parent.SetActive(false);  // an inactive ancestor takes its terrain out
    EXPECT_TRUE(changed());
    EXPECT_EQ(Listed(), (std::vector<Terrain*>{&b, &a}));
    c.SetEnabled(false);
    parent.SetActive(true);  // a disabled terrain stays out when its object wakes again
    EXPECT_EQ(Listed(), (std::vector<Terrain*>{&b, &a}));
    EXPECT_FALSE(changed());

    engine->Destroy(&b.GameObject());
    EXPECT_EQ(Listed().size(), 2u) << "destruction waits for the end of the frame";
    Frames(1);
    EXPECT_TRUE(changed());
    EXPECT_EQ(Listed(), (std::vector<Terrain*>{&a}));
}

// Terrains of another engine are listed but not its own, and leave the list when that engine
// goes away without disabling them (no dangling entries).
TEST_F(TerrainRegistry, TerrainsLeaveWithTheirEngineAndTellWhichEngineTheyBelongTo) {
    Terrain& mine = Make("Mine").AddComponent<Terrain>();
    {
        Engine other;
        Terrain& theirs = other.CreateScene("other").CreateObject("Theirs").AddComponent<Terrain>();
        EXPECT_EQ(Listed(), (std::vector<Terrain*>{&mine, &theirs}));
        EXPECT_TRUE(theirs.BelongsTo(other));
        EXPECT_FALSE(theirs.BelongsTo(*engine));
        EXPECT_TRUE(mine.BelongsTo(*engine));
    }
    EXPECT_EQ(Listed(), (std::vector<Terrain*>{&mine}));
    engine.reset();
    EXPECT_TRUE(Listed().empty());
}

}  // namespace
}  // namespace cw::test
