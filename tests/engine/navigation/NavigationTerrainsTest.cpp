#include <gtest/gtest.h>

#include <vector>

#include "engine/navigation/NavMesh.h"
#include "tests/engine/navigation/NavigationFixture.h"

namespace cw::test {
namespace {

// The mesh is built on the enabled terrains only and follows them being switched off and on,
// and a terrain joining.
TEST_F(NavigationTest, TheMeshFollowsTerrainsBeingDisabledEnabledAndAdded) {
    Terrain& ground = Ground();
    Frames(1);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({5, 1, 5}, 0.5f, hit));

    ground.SetEnabled(false);
    Frames(1);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 1, 5}, 0.5f, hit)) << "a disabled terrain is no ground";
    ground.SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(NavMesh::SamplePosition({5, 1, 5}, 0.5f, hit));

    SceneObject& far = Make("Far Terrain");
    far.GetTransform().SetPosition({40, 0, -20});
    Terrain& second = far.AddComponent<Terrain>();
    second.Data().SetHeightmapResolution(17);
    second.Data().SetSize({40, 10, 40});
    second.Data().SetHeights(std::vector<float>(17 * 17, 0.1f));
    Frames(1);
    EXPECT_TRUE(NavMesh::SamplePosition({60, 1, 0}, 0.5f, hit));
    EXPECT_TRUE(NavMesh::SamplePosition({5, 1, 5}, 0.5f, hit));
    far.SetActive(false);
    Frames(1);
    EXPECT_FALSE(NavMesh::SamplePosition({60, 1, 0}, 0.5f, hit));
}

}  // namespace
}  // namespace cw::test
