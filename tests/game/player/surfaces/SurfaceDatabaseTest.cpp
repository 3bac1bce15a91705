/*
 * Checks how a point on a terrain, or a texture name, leads to a surface. A world point is taken
 * relative to the terrain's position, the alpha map cell there gives the layer weights, and the
 * heaviest layer's texture is looked up in the surface table. The table is also checked alone,
 * with and without a default surface.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/terrain/TerrainData.h"
#include "game/player/surfaces/SurfaceDatabase.h"

namespace cw {
namespace {

// An empty `texture` leaves the texture list empty, so such a surface can only be reached as the
// default.
std::shared_ptr<SurfaceData> Surface(std::string name, std::string texture) {
    auto surface = std::make_shared<SurfaceData>();
    surface->m_Name = std::move(name);
    if (!texture.empty()) surface->m_Textures.push_back(std::move(texture));
    return surface;
}

// A 100 m terrain at (50, 0, -20) with a 4 × 4 alpha map of grass and sand: the west half
// grass, the east half sand, and one cell where both weigh the same.
class TwoLayers : public ::testing::Test {
protected:
    TwoLayers() {
        data.SetSize({100, 10, 100});
        data.SetLayers({{"Grass", "grass_albedo", {15, 15}}, {"Sand", "sand_albedo", {15, 15}}});
        data.SetAlphamapResolution(4, 4);
        for (int z = 0; z < 4; ++z)
            for (int x = 0; x < 4; ++x)
                data.SetAlphamap(x, z,
                                 x < 2 ? std::vector<float>{0.8f, 0.2f} : std::vector<float>{0.1f, 0.9f});
        // Set after the loop, since it replaces the 0.8 and 0.2 written to this western cell.
        data.SetAlphamap(0, 3, {0.5f, 0.5f});
        table.m_DefaultSurface = Surface("Default", "");
        // Sand comes before Grass here but after it in the terrain's layers, so using a layer
        // index directly on this table would give the wrong surface.
        table.m_Surfaces = {Surface("Sand", "sand_albedo"), Surface("Grass", "grass_albedo")};
    }
    TerrainData data;
    SurfaceDatabase table;
    const Vector3 at{50, 0, -20};
};

struct PointCase {
    const char* name;
    Vector3 point;
    const char* surface;
};

class TerrainPoint : public TwoLayers, public ::testing::WithParamInterface<PointCase> {};

// Cells are 25 m wide. The point (55, 0, 60) lies 5 m and 80 m into the terrain, which is cell (0,
// 3), the one with equal weights.
const PointCase kPointCases[] = {
    {"WestIsGrass", {60, 0, 0}, "Grass"},
    {"EastIsSand", {140, 0, 0}, "Sand"},
    {"EqualWeightsTakeTheLowerLayer", {55, 0, 60}, "Grass"},
    {"OffTheMapIsTheFirstLayer", {400, 0, 0}, "Grass"},  // an empty mix answers index 0
};

TEST_P(TerrainPoint, TheHeaviestLayerNamesTheSurface) {
    const SurfaceData* surface = table.GetTerrainSurfaceData(GetParam().point, data, at);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->Name(), GetParam().surface);
}

// GoogleTest builds test names from these strings, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, TerrainPoint, ::testing::ValuesIn(kPointCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(SurfaceTable, UnknownTexturesGetTheDefaultAndATableWithoutOneAnswersNone) {
    SurfaceDatabase table;
    table.m_Surfaces = {Surface("Wood", "planks"), Surface("Wood Too", "planks")};
    EXPECT_EQ(table.GetSurfaceData("planks")->Name(), "Wood");  // the first entry wins
    EXPECT_EQ(table.GetSurfaceData("brick"), nullptr);
    table.m_DefaultSurface = Surface("Default", "");
    EXPECT_EQ(table.GetSurfaceData("brick")->Name(), "Default");
    EXPECT_EQ(SurfaceDatabase::GetTerrainTextureIndex({}), 0);
    SurfaceData wood;
    // The bank is returned as a pointer to the surface's own member, not a copy; a value that
    // names no bank gives null.
    EXPECT_EQ(wood.GetSoundBank(SoundType::Land), &wood.m_LandSounds);
    EXPECT_EQ(wood.GetSoundBank(static_cast<SoundType>(8)), nullptr);
}

}  // namespace
}  // namespace cw
