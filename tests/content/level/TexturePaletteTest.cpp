/*
 * Loads the shipped palette into the shared table that FindTexturePaint searches and checks the
 * entries the game depends on, then parses a faulty palette and checks that the report names the
 * entry, index and field of each fault.
 */
#include <gtest/gtest.h>

#include "content/level/TexturePalette.h"

namespace cw {
namespace {

TEST(TexturePalette, TheShippedPalettePaintsEveryTextureTheLevelNames) {
    CatalogueReport report;
    ASSERT_TRUE(LoadTexturePalette(ShippedTexturePalettePath(), report)) << report.ToText();
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    // The terrain layers and rocks of the level, and the renderer's tree trunks and crowns.
    for (const char* name : {"grass", "dirt", "rock", "sand", "bark", "leaves"})
        EXPECT_NE(FindTexturePaint(name), nullptr) << name;
    const TexturePaint* bark = FindTexturePaint("bark");
    ASSERT_NE(bark, nullptr);
    EXPECT_FLOAT_EQ(bark->base.r, 0.38f);
    EXPECT_FLOAT_EQ(bark->streaks, 0.5f);
    // Empties the shared table again, so that later tests do not find the paints loaded here.
    SetTexturePaints({});
}

TEST(TexturePalette, BadEntriesAreRefusedWithTheirField) {
    CatalogueReport report;
    // One fault per entry: green is 1.5, noise is 2, and the last repeats "grass". The repeat is
    // reported even though the first "grass" is itself refused.
    const auto paints = ParseTexturePalette(R"({"textures": [{"name": "grass", "rgb": [0.3, 1.5, 0.2]},
        {"name": "dirt", "rgb": [0.4, 0.3, 0.2], "noise": 2}, {"name": "grass", "rgb": [0, 0, 0]}]})",
                                            report);
    EXPECT_TRUE(paints.empty());
    const std::string text = report.ToText();
    EXPECT_NE(text.find("texture \"grass\" (textures[0]), field \"rgb\": each channel must lie in [0, 1]"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("texture \"dirt\" (textures[1]), field \"noise\""), std::string::npos) << text;
    EXPECT_NE(
        text.find("texture \"grass\" (textures[2]), field \"name\": the texture \"grass\" is painted twice"),
        std::string::npos)
        << text;
}

}  // namespace
}  // namespace cw
