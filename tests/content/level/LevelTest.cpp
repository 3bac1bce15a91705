/*
 * Checks the generated ground from its data alone, then the finished level from its pixels. The
 * first test generates terrain for several seeds without an engine and measures heights, layer
 * weights and trees against the water level. The render test installs the game on the fixture's
 * engine with a small hidden window, loads the scene, runs two frames, draws once and counts
 * matching pixels in two strips of the image.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "content/InstallGame.h"
#include "content/level/Level.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

LevelGround SmallGround(uint32_t seed) {
    LevelGround g;
    g.seed = seed;
    g.resolution = 65;
    g.trees = 120;
    return g;
}

TEST(LevelGroundTest, SeedGivesHillsALakeAndTreesOnDryGentleGround) {
    for (uint32_t seed : {1u, 2u, 99u}) {
        SCOPED_TRACE(seed);
        const LevelGround g = SmallGround(seed);
        TerrainData data;
        GenerateTerrain(g, data);
        const float water = WaterLevel(g);
        float lowest = 1e9f, highest = -1e9f;
        for (float h : data.Heights()) {
            // Stored heights are fractions of g.height, so they are scaled before being compared
            // with the water level.
            lowest = std::min(lowest, h * g.height);
            highest = std::max(highest, h * g.height);
        }
        EXPECT_LT(lowest, water - 1) << "a lake basin below the water";
        EXPECT_GT(highest, water + 15) << "hills well above it";
        ASSERT_EQ(data.AlphamapLayers(), 4);
        const std::vector<float>& w = data.Alphamaps();
        // The four layer weights of a cell lie side by side, hence the step of 4; together they
        // must make up one whole blend.
        for (size_t i = 0; i < w.size(); i += 4)
            ASSERT_NEAR(w[i] + w[i + 1] + w[i + 2] + w[i + 3], 1.0f, 1e-4f);
        EXPECT_GE(data.TreeInstanceCount(), 100);
        for (const TreeInstance& t : data.TreeInstances()) {
            EXPECT_GT(data.GetInterpolatedHeight(t.position.x, t.position.z), water);
            EXPECT_GE(t.prototypeIndex, 0);
            EXPECT_LT(t.prototypeIndex, 3);
        }
    }
    // The same seed gives the same ground.
    TerrainData a, b;
    GenerateTerrain(SmallGround(5), a);
    GenerateTerrain(SmallGround(5), b);
    EXPECT_EQ(a.Heights(), b.Heights());
    EXPECT_EQ(a.TreeInstances(), b.TreeInstances());
}

// The level seen from its start camera, drawn offscreen: sky above, ground below.
class LevelRenderTest : public test::EngineFixture {};

TEST_F(LevelRenderTest, StartViewShowsSkyAboveAndGroundBelow) {
    GameSetup setup;
    setup.window = WindowSettings{};
    setup.window->width = 320;
    setup.window->height = 180;
    setup.window->hidden = true;
    setup.window->vsync = false;
    const std::unique_ptr<InstalledGame> game = InstallGame(*engine, setup);
    ASSERT_TRUE(game->Ok()) << game->Errors();
    Renderer* renderer = game->GetRenderer();
    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context here";
    ASSERT_TRUE(renderer->Ready());
    ASSERT_TRUE(engine->LoadSceneNow(kGameSceneName));
    Frames(2);
    ASSERT_NE(Camera::Main(), nullptr);
    renderer->Render();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    auto share = [&](int y0, int y1, auto pred) {
        int hits = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x, ++total) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                if (pred(p[0], p[1], p[2])) ++hits;
            }
        return static_cast<double>(hits) / total;
    };
    // Row 0 is the bottom of the image, so the sky is read from the last 20 rows. A pixel of (100,
    // 150, 200) counts, since 200 is above both 110 and 120; a grey (200, 200, 200) does not,
    // since 200 is not above 210.
    const double sky = share(h - 20, h, [](int r, int g, int b) { return b > r + 10 && b > 120; });
    const double ground = share(0, 20, [](int r, int g, int b) { return g >= b && r + g + b < 600; });
    EXPECT_GT(sky, 0.8);
    EXPECT_GT(ground, 0.8);
    // The settings are static and outlive this test, so they are put back before another test
    // draws with them.
    RenderSettings::Reset();
}

}  // namespace
}  // namespace cw
