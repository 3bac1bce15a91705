/*
 * Loads player vitals from JSON, lays them over a PlayerVitals component and checks the outcome. A
 * load goes in two steps: the parser fills a VitalsData and writes its complaints to a
 * CatalogueReport, then ApplyVitalsData puts the values that were given onto the component. The
 * shipped file is held to gameplay bounds, a partial text to the component's defaults, and faulty
 * texts to one report entry apiece.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/player/VitalsData.h"
#include "game/player/vitals/PlayerVitals.h"

namespace cw {
namespace {

TEST(VitalsData, TheShippedNumbersReadCleanlyAndEmptyBarsCannotBeHealedAway) {
    CatalogueReport report;
    const VitalsData data = LoadVitalsData(ShippedVitalsDataPath(), report);
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    PlayerVitals vitals;
    ApplyVitalsData(data, vitals);
    // Healing waits longer than an empty bar takes to hurt again, so thirst and hunger kill.
    EXPECT_GT(vitals.m_HealthRegeneration.m_Pause, vitals.m_ThirstDepletion.m_DamagePeriod);
    EXPECT_GT(vitals.m_HealthRegeneration.m_Pause, vitals.m_HungerDepletion.m_DamagePeriod);
    // A full thirst bar outlasts the first day (08:00 to 18:00 of a 900 s day) but not the night.
    const float full = 100 / vitals.m_ThirstDepletion.m_DepletionRate;
    // Ten of 24 hours are 900 * 10 / 24 = 375 s, and 22 hours, up to 06:00, are 825 s. With a bar
    // of 100 the depletion rate must therefore lie between about 0.121 and 0.267 per second.
    EXPECT_GT(full, 375);
    EXPECT_LT(full, 825);
    // The player falls at 20 m/s²: a step down of 0.4 m lands at 4 m/s and must not hurt;
    // what lands faster than a metre's drop does.
    const float g = 20;
    // Landing speed from a height h is sqrt(2gh): 0.5 m gives about 4.47 m/s and 1 m about 6.32
    // m/s, so the threshold may move only between those two.
    EXPECT_GT(vitals.m_MinFallSpeed, std::sqrt(2 * g * 0.5f));
    EXPECT_LT(vitals.m_MinFallSpeed, std::sqrt(2 * g * 1.0f));
}

TEST(VitalsData, AbsentFieldsKeepTheComponentsDefaults) {
    CatalogueReport report;
    const VitalsData data = ParseVitalsData(R"({"thirst": {"depletionRate": 0.5}})", report);
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    PlayerVitals vitals;
    // An untouched component supplies the expected values, so changing a default in PlayerVitals
    // needs no edit here.
    const PlayerVitals defaults;
    ApplyVitalsData(data, vitals);
    EXPECT_EQ(vitals.m_ThirstDepletion.m_DepletionRate, 0.5f);
    EXPECT_EQ(vitals.m_ThirstDepletion.m_Damage, defaults.m_ThirstDepletion.m_Damage);
    EXPECT_EQ(vitals.m_ThirstDepletion.m_DamagePeriod, defaults.m_ThirstDepletion.m_DamagePeriod);
    EXPECT_EQ(vitals.m_HungerDepletion.m_DepletionRate, defaults.m_HungerDepletion.m_DepletionRate);
    EXPECT_EQ(vitals.m_HealthRegeneration.m_Pause, defaults.m_HealthRegeneration.m_Pause);
    EXPECT_EQ(vitals.m_HealthRegeneration.m_Speed, defaults.m_HealthRegeneration.m_Speed);
    EXPECT_EQ(vitals.m_Resistance, defaults.m_Resistance);
    EXPECT_EQ(vitals.m_StaminaRegeneration.m_Speed, defaults.m_StaminaRegeneration.m_Speed);
    EXPECT_EQ(vitals.m_StaminaDepletionRate, defaults.m_StaminaDepletionRate);
    EXPECT_EQ(vitals.m_JumpStaminaTake, defaults.m_JumpStaminaTake);
    EXPECT_EQ(vitals.m_MinFallSpeed, defaults.m_MinFallSpeed);
    EXPECT_EQ(vitals.m_MaxFallSpeed, defaults.m_MaxFallSpeed);
}

TEST(VitalsData, ABadNumberIsAnErrorNamingItsFieldAndAMisspeltOneAWarning) {
    struct Case {
        const char* json;
        const char* field;
        CatalogueSeverity severity;
    };
    const Case cases[] = {
        {R"({"thirst": {"damagePeriod": 0}})", "thirst.damagePeriod", CatalogueSeverity::Error},
        {R"({"hunger": {"depletionRate": -1}})", "hunger.depletionRate", CatalogueSeverity::Error},
        {R"({"health": {"resistance": 2}})", "health.resistance", CatalogueSeverity::Error},
        {R"({"health": {"regeneration": {"speed": "fast"}}})", "health.regeneration.speed",
         CatalogueSeverity::Error},
        {R"({"stamina": {"jumpCost": 150}})", "stamina.jumpCost", CatalogueSeverity::Error},
        {R"({"fall": {"maxSpeed": 0}})", "fall.maxSpeed", CatalogueSeverity::Error},
        {R"({"thrist": {"damage": 3}})", "thrist", CatalogueSeverity::Warning},
    };
    for (const Case& c : cases) {
        CatalogueReport report;
        ParseVitalsData(c.json, report);
        // Exactly one problem is demanded before problems[0] is read. It also means a misspelt
        // section is reported once, under its own name, and not again for the fields inside it, as
        // with thrist and its damage.
        ASSERT_EQ(report.problems.size(), 1u) << c.json << "\n" << report.ToText();
        EXPECT_EQ(report.problems[0].field, c.field) << c.json;
        EXPECT_EQ(report.problems[0].severity, c.severity) << c.json;
        EXPECT_NE(report.ToText().find("vitals.json"), std::string::npos) << report.ToText();
    }
}

}  // namespace
}  // namespace cw
