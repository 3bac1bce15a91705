/*
 * Checks the generated ground as plain data, then the running game scene as rendered pixels and
 * item icons. The ground test needs no engine: it generates terrain from a seed and inspects
 * heights, layer weights and trees. The two render tests install the whole game with a hidden 320
 * by 180 window and skip when no renderer comes up. Both load the game scene and run two frames
 * before looking at it, and both end by resetting the render settings, which are global and would
 * otherwise carry over into later tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "content/InstallGame.h"
#include "content/level/Level.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelIcons.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemDatabase.h"
#include "game/items/Slot.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

// Sets only the seed, resolution and tree count; everything else, such as the height the tests
// scale by, keeps its LevelGround default.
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
        // Both start far outside the expected heights, so the first sample replaces each of them.
        float lowest = 1e9f, highest = -1e9f;
        for (float h : data.Heights()) {
            // Stored heights are fractions of the ground's full height, so they are scaled before
            // being compared with the water level.
            lowest = std::min(lowest, h * g.height);
            highest = std::max(highest, h * g.height);
        }
        EXPECT_LT(lowest, water - 1) << "a lake basin below the water";
        EXPECT_GT(highest, water + 15) << "hills well above it";
        // Fatal on failure, because the loop below steps through the weights in groups of four,
        // one group per sample, and each group must add up to 1.
        ASSERT_EQ(data.AlphamapLayers(), 4);
        const std::vector<float>& w = data.Alphamaps();
        for (size_t i = 0; i < w.size(); i += 4)
            ASSERT_NEAR(w[i] + w[i + 1] + w[i + 2] + w[i + 3], 1.0f, 1e-4f);
        // 120 trees are asked for, so up to 20 may go unplaced before this fails.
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
    // Compared exactly, with no tolerance: a repeated seed must reproduce each float.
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
    // Installation has to succeed even without a renderer, so Ok() is asserted first and only the
    // drawing part is skipped.
    if (!renderer) GTEST_SKIP() << "no OpenGL 3.3 context here";
    ASSERT_TRUE(renderer->Ready());
    ASSERT_TRUE(engine->LoadSceneNow(kGameSceneName));
    Frames(2);
    ASSERT_NE(Camera::Main(), nullptr);
    renderer->Render();
    std::vector<uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->ReadPixels(px, w, h));
    // Returns the fraction of pixels in rows y0 up to but not including y1 that satisfy pred, over
    // the full width. At 320 by 180 a band of 20 rows holds 6400 pixels, so a share above 0.8
    // needs more than 5120 hits.
    auto share = [&](int y0, int y1, auto pred) {
        int hits = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x, ++total) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
                if (pred(p[0], p[1], p[2])) ++hits;
            }
        return static_cast<double>(hits) / total;
    };
    // Row 0 is the bottom of the picture, so the last 20 rows are its top edge.
    const double sky = share(h - 20, h, [](int r, int g, int b) { return b > r + 10 && b > 120; });
    // Above the hotbar, which sits on the bottom edge.
    const double ground =
        share(h / 7, h / 7 + 20, [](int r, int g, int b) { return g >= b && r + g + b < 600; });
    EXPECT_GT(sky, 0.8);
    EXPECT_GT(ground, 0.8);
    RenderSettings::Reset();
}

// The inventory's icons are drawn from the item models once at start: each drawn icon shows
// the model on a clear background, and a slot holding such an item shows it without its letter.
TEST_F(LevelRenderTest, ItemIconsAreDrawnFromTheModelsAndTheSlotsShowThem) {
    GameSetup setup;
    setup.window = WindowSettings{};
    setup.window->width = 320;
    setup.window->height = 180;
    setup.window->hidden = true;
    setup.window->vsync = false;
    // Not const, unlike in the test above, because the game is destroyed before the test ends to
    // see what happens to the icons.
    std::unique_ptr<InstalledGame> game = InstallGame(*engine, setup);
    ASSERT_TRUE(game->Ok()) << game->Errors();
    if (!game->GetRenderer()) GTEST_SKIP() << "no OpenGL 3.3 context here";
    int withModels = 0;
    for (const ItemCategory& category : game->Items()->Categories())
        for (const auto& item : category.Items()) {
            // Items that name no world object, or one without a registered template, have no model
            // to draw and are not expected to have an icon.
            if (item->WorldObject().empty() || !engine->HasTemplate(item->WorldObject())) continue;
            ++withModels;
            EXPECT_TRUE(ModelIcons::Has(item->Name())) << item->Name();
        }
    // Keeps the loop above from passing with next to nothing checked: at least 11 items must have
    // had a model.
    ASSERT_GT(withModels, 10);

    // An icon has the model in its middle and the clear background in its corners.
    Renderer& renderer = *game->GetRenderer();
    Scene& stand = engine->CreateScene("stand");
    SceneObject& cube = stand.CreateObject("cube");
    // Far below the origin, so the icon can only come out right if the bake frames the object
    // where it stands.
    cube.GetTransform().SetPosition({0, -3000, 0});
    cube.AddComponent<MeshFilter>().SetSharedMesh(Primitives::Box());
    cube.AddComponent<MeshRenderer>(MakeMaterial("red", Color::Red()));
    stand.CreateObject("sun").AddComponent<Light>().SetType(Light::Type::Directional);
    std::vector<uint8_t> px;
    ASSERT_TRUE(renderer.BakeIcon(cube, "model-icon:test cube", 32, &px));
    ASSERT_EQ(px.size(), 32u * 32u * 4u);
    // Four bytes per pixel, row by row: at(16, 16) starts at byte (16 * 32 + 16) * 4 = 2112, and
    // index 3 there is the alpha.
    const auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 32 + x) * 4]; };
    EXPECT_EQ(at(16, 16)[3], 255) << "the model fills the middle";
    EXPECT_GT(at(16, 16)[0], at(16, 16)[2]) << "in its own colour";
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_EQ(at(x, y)[3], 0) << x << "," << y;

    ASSERT_TRUE(engine->LoadSceneNow(kGameSceneName));
    Frames(2);
    bool shown = false;
    for (Slot* slot : engine->FindObjectsOfType<Slot>()) {
        const ItemHolderPtr& holder = slot->ItemHolder();
        // Empty slots and items without an icon are passed over, so the flag set at the end of the
        // loop body proves that at least one slot was really checked.
        if (!holder || !holder->HasItem() || !ModelIcons::Has(holder->CurrentItem()->Name())) continue;
        ASSERT_NE(slot->m_ItemIcon, nullptr);
        EXPECT_EQ(slot->m_ItemIcon->Sprite(), ModelIcons::SpriteName(holder->CurrentItem()->Name()));
        // A slot may have no letter at all; where there is one, it must be disabled so that it
        // does not cover the icon.
        if (slot->m_IconLetter) {
            EXPECT_FALSE(slot->m_IconLetter->Enabled());
        }
        shown = true;
    }
    EXPECT_TRUE(shown) << "the start items sit in slots";
    game.reset();
    EXPECT_FALSE(ModelIcons::Has("Stone")) << "the icons go with their renderer";
    RenderSettings::Reset();
}

}  // namespace
}  // namespace cw
