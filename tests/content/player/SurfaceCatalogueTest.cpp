/*
 * Tests the surface catalogue's loader without an engine. The shipped table must load with no
 * problems and cover the surfaces and textures the level uses, while small JSON texts with one
 * mistake each must give no table and one error naming the faulty field. The checks passed in
 * decide which clip and effect names count as existing.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/audio/SoundBank.h"
#include "content/player/SurfaceCatalogue.h"
#include "engine/audio/AudioClips.h"

namespace cw {
namespace {

TEST(SurfaceCatalogue, TheShippedTableHasADefaultAndEverySurfaceTheLevelWalksOn) {
    CatalogueReport sounds, report;
    ASSERT_TRUE(LoadSoundBank(ShippedSoundBankPath(), sounds)) << sounds.ToText();
    SurfaceNameChecks checks;
    checks.clipExists = [](std::string_view name) { return AudioClips::Has(name); };
    const auto table = LoadSurfaceCatalogue(ShippedSurfaceCataloguePath(), report, checks);
    ASSERT_NE(table, nullptr) << report.ToText();
    // Stricter than asking for errors alone: the shipped table may not report a problem of any
    // kind.
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    ASSERT_NE(table->m_DefaultSurface, nullptr);
    std::set<std::string> names;
    for (const auto& surface : table->m_Surfaces) {
        names.insert(surface->m_Name);
        EXPECT_FALSE(surface->m_FootstepSounds.m_Sounds.empty()) << surface->m_Name;
        EXPECT_FALSE(surface->m_LandSounds.m_Sounds.empty()) << surface->m_Name;
        EXPECT_FALSE(surface->m_HitSounds.m_Sounds.empty()) << surface->m_Name;
    }
    for (const char* wanted : {"Grass", "Dirt", "Rock", "Sand", "Wood", "Metal", "Water", "Flesh"})
        EXPECT_EQ(names.count(wanted), 1u) << wanted;
    // The terrain's layers and the level's stone and wood are named by entries (dirt is the default).
    for (const char* texture : {"grass", "rock", "sand", "wood", "bark", "stone"})
        EXPECT_NE(table->GetSurfaceData(texture), table->m_DefaultSurface.get())
            << texture << " should have a surface of its own";
}

TEST(SurfaceCatalogue, ABrokenEntryIsRefusedNamingItsField) {
    struct Case {
        const char* entry;
        const char* field;
        const char* says;
    };
    // Each entry breaks one rule and is otherwise acceptable, which is why exactly one error can
    // be expected. The lines without a footstep or land part show that these may be left out
    // without adding an error.
    const Case cases[] = {
        {R"("textures": ["grass"], "footstep": {"clips": ["nope"]})", "footstep.clips[0]",
         "\"nope\" is not in"},
        {R"("textures": ["grass"], "footstep": {"clips": ["jump_grass"], "volume": [1, 0.5]})",
         "footstep.volume", "low end is above"},
        {R"("textures": ["grass"], "land": {"clips": ["jump_grass"], "pitch": [0, 9]})", "land.pitch",
         "must lie in"},
        {R"("textures": ["grass"], "hitFX": ["Nowhere"])", "hitFX[0]", "\"Nowhere\" does not exist"},
        {R"("footstep": {"clips": ["jump_grass"]})", "textures", "missing"},
    };
    SurfaceNameChecks checks;
    CatalogueReport sounds;
    ASSERT_TRUE(LoadSoundBank(ShippedSoundBankPath(), sounds)) << sounds.ToText();
    // Fixed answers stand in for the real lookups, so "nope" and "Nowhere" are unknown whatever
    // clips and effects the game ships.
    checks.clipExists = [](std::string_view name) { return name == "jump_grass"; };
    checks.templateExists = [](std::string_view name) { return name == "Sparks"; };
    for (const Case& c : cases) {
        CatalogueReport report;
        // The entry is set inside a complete catalogue whose default names that same surface, so
        // neither the frame nor the default adds an error of its own.
        const std::string json =
            std::string(R"({"default": "Grass", "surfaces": [{"name": "Grass", )") + c.entry + "}]}";
        EXPECT_EQ(ParseSurfaceCatalogue(json, "surfaces.json", report, checks), nullptr) << c.entry;
        // Asserted before front() is called, which needs a report that is not empty.
        ASSERT_EQ(report.ErrorCount(), 1u) << report.ToText();
        const CatalogueProblem& p = report.problems.front();
        EXPECT_EQ(p.item, "Grass");
        EXPECT_EQ(p.field, c.field) << report.ToText();
        EXPECT_NE(p.message.find(c.says), std::string::npos) << p.message;
    }
}

TEST(SurfaceCatalogue, TheDefaultMustBeOneOfTheSurfaces) {
    CatalogueReport report;
    // "Lava" is named as default but not defined. The empty texture list is accepted, so the one
    // error is about the default.
    const auto table =
        ParseSurfaceCatalogue(R"({"default": "Lava", "surfaces": [{"name": "Grass", "textures": []}]})",
                              "surfaces.json", report, {});
    EXPECT_EQ(table, nullptr);
    ASSERT_EQ(report.ErrorCount(), 1u) << report.ToText();
    EXPECT_EQ(report.problems.front().field, "default");
}

}  // namespace
}  // namespace cw
