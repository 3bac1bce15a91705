/*
 * Plays the installed level through its day and night cycle and checks the clock, sun, moon, lamps
 * and cannibals, the player's death and respawn, and what of this survives a restart. Tests set
 * the time or the player's state by command or directly, run frames for the level to react, then
 * read components or the JSON snapshot. Time of day is a fraction of a day, 0 being midnight. The
 * store outlives the engine, while the clock and player pointers have to be fetched again after
 * each restart.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/world/PlayerRest.h"
#include "engine/core/ScopedLogCapture.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "game/ai/CannibalSpawner.h"
#include "game/core/GameController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemHolder.h"
#include "game/player/death/PlayerDeathHandler.h"
#include "game/player/sleep/SleepPlaceSave.h"
#include "game/shell/SaveReset.h"
#include "game/world/Lamp.h"
#include "game/world/TimeOfDay.h"
#include "game/world/TimeOfDaySave.h"
#include "tests/support/LevelFixture.h"

namespace cw::test {
namespace {

// The level as the game starts it, on a store in memory that outlives a restart.
class DayNightLevel : public LevelFixture {
protected:
    // The work sits in Start because gtest's ASSERT macros return from the function and so cannot
    // be used in a constructor.
    DayNightLevel() { Start(); }
    void Start() {
        StartLevel();
        clock = TimeOfDay::Instance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(clock, nullptr);
    }
    /// A new engine on the same store, as a restart of the game.
    void RestartGame() {
        Restart();
        clock = TimeOfDay::Instance();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(clock, nullptr);
    }
    // Both parse and the at() calls made on the result throw on bad text or a missing key, so a
    // lost field fails the test and is not read as a default.
    nlohmann::json Snapshot() const { return nlohmann::json::parse(SnapshotRegistry::Compose(0, 0)); }

    // Not owned. It dies with the engine, so a test that calls Restart itself must ask
    // TimeOfDay::Instance() again.
    TimeOfDay* clock = nullptr;
};

TEST_F(DayNightLevel, TheClockStartsInTheMorningAndTheTimeCommandSetsIt) {
    EXPECT_EQ(clock->CurrentHour(), 8);
    EXPECT_EQ(Snapshot().at("day_state"), "Day");
    const struct {
        const char* line;
        bool ok;
        float time;
        const char* state;
    } cases[] = {
        {"time 0.75", true, 0.75f, "Night"},  {"time 0.5", true, 0.5f, "Day"},
        {"time 1.1", true, 0.1f, "Night"},    {"time -0.25", true, 0.75f, "Night"},
        {"time noon", false, 0.75f, "Night"}, {"time", false, 0.75f, "Night"},
    };
    // The order of the cases matters: the two bad lines expect the 0.75 left by "time -0.25",
    // which shows that a refused command changes nothing. Values outside a day wrap, 1.1 to 0.1
    // and -0.25 to 0.75.
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.line).ok, c.ok) << c.line;
        Frames(1);
        const nlohmann::json snapshot = Snapshot();
        // The clock runs on during the frame, hence the tolerance: 0.001 of a day is about 86
        // seconds of game time.
        EXPECT_NEAR(snapshot.at("time_of_day").get<float>(), c.time, 1e-3f) << c.line;
        EXPECT_EQ(snapshot.at("day_state"), c.state) << c.line;
    }
    EXPECT_EQ(Run("time noon").text, "bad time 'noon' (0 midnight, 0.5 noon)");
}

TEST_F(DayNightLevel, NightIsDarkTheMoonCastsAndTheLampsByTheSpawnLight) {
    std::vector<Lamp*> lamps = engine->FindObjectsOfType<Lamp>();
    ASSERT_EQ(lamps.size(), 2u);
    ASSERT_TRUE(Run("time 0.5").ok);
    Frames(2);
    for (const Lamp* lamp : lamps) EXPECT_FALSE(lamp->State());
    // Noon is measured first, so that midnight is judged against this level's own sun and not a
    // fixed figure.
    const float noonSun = clock->m_Sun->Intensity();
    EXPECT_FALSE(clock->m_Moon->Enabled());
    ASSERT_TRUE(Run("time 0.0").ok);
    Frames(2);
    for (const Lamp* lamp : lamps) EXPECT_TRUE(lamp->State());
    EXPECT_LT(clock->m_Sun->Intensity(), noonSun / 10);
    EXPECT_TRUE(clock->m_Moon->Enabled());
    EXPECT_GT(clock->m_Moon->Intensity(), clock->m_Sun->Intensity());
    EXPECT_NE(clock->m_Moon->GetShadows(), Light::Shadows::None);
}

TEST_F(DayNightLevel, DeathEmptiesTheInventoryHotbarAndEquipmentOnceAndIsCounted) {
    InventoryController* inventory = InventoryController::Instance();
    ASSERT_NE(inventory, nullptr);
    int32_t added = 0;
    ASSERT_TRUE(inventory->AddItemToCollection("Stone", 5, InventoryController::kInventoryName, added));
    ASSERT_TRUE(inventory->AddItemToCollection("Torch", 1, InventoryController::kHotbarName, added));
    // One item goes into each kind of collection, so a death that forgets one of them leaves
    // something for the loop below to find.
    ASSERT_TRUE(inventory->AddItemToCollection("Hat", 1, "Head", added));
    int deaths = 0;
    auto count = [&] { ++deaths; };
    player->Death.AddListener(Message<>::Listener::Bind(count));
    EXPECT_EQ(Snapshot().at("deaths"), 0);

    player->Health.Set(0);
    Frames(2);
    player->Health.Set(0);  // still dead: nothing new
    Frames(2);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(Snapshot().at("deaths"), 1);
    for (const auto* list : {&inventory->GetInventoryHolders(), &inventory->GetHotbarHolders(),
                             &inventory->GetEquipmentHolders()})
        for (const auto& holder : *list) EXPECT_FALSE(holder->HasItem());
    // With the controller off, a dead player can no longer be walked about.
    EXPECT_FALSE(player->GameObject().GetComponent<CharacterController>()->Enabled());
}

TEST_F(DayNightLevel, TheBagChosenBySleepingIsStillTheRespawnPlaceAfterARestart) {
    // Gives the player time to settle on the ground, as the bag's place is taken from where he
    // stands.
    Frames(30);
    const Vector3 bag = player->GetTransform().Position() + Vector3{0, 0.3f, 0};  // on the ground
    player->LastSleepPosition.Set(bag);
    Frames(2);
    EXPECT_EQ(Prefs().GetString("SLEEP_POS"), SleepPlaceSave::PositionText(bag));
    RestartGame();
    EXPECT_TRUE(Approximately(player->LastSleepPosition.Get(), bag, 1e-3f));  // seven digits
    // Moves the player well away first; otherwise a respawn at the bag could not be told from
    // staying where he died.
    ASSERT_TRUE(Run("teleport 240 17.8 120").ok);
    Frames(30);
    player->Health.Set(0);
    // 420 frames of 1/30 s are 14 seconds, long enough for the respawn to have happened. The 0.5 m
    // allowed below covers the drop from the bag's point, 0.3 m above the ground.
    Frames(14 * 30, 1.0f / 30);
    EXPECT_LT(Vector3::Distance(player->GetTransform().Position(), bag), 0.5f);
    EXPECT_EQ(player->Health.Get(), 100);
}

TEST(SleepPlace, TextsOfFewerThanThreePiecesAreNoPlaceAndBadPiecesReadZero) {
    const struct {
        const char* text;
        bool ok;
        Vector3 point;
    } cases[] = {{"1,2,3", true, {1, 2, 3}},
                 {"1,abc,3", true, {1, 0, 3}},
                 {"1,2", false, {}},
                 {"", false, {}},
                 {"-4.5,0.25,7,9", true, {-4.5f, 0.25f, 7}}};
    for (const auto& c : cases) {
        Vector3 point;
        // A piece that is not a number becomes 0 and still counts as a piece, so "1,abc,3" is a
        // place while "1,2" is not. Pieces after the third are ignored.
        EXPECT_EQ(SleepPlaceSave::ParsePosition(c.text, point), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(point, c.point) << c.text;
        }
    }
    EXPECT_EQ(SleepPlaceSave::PositionText({12.5f, 3.02f, -140.25f}), "12.5,3.02,-140.25");
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// Quitting at 22:00 and continuing comes back to the same night: dark from the first frame,
// lamps lit, the night's cannibals coming. A new game is morning again.
TEST_F(DayNightLevel, AContinuedGameResumesAtTheHourItWasLeftAndANewGameAtEight) {
    // 22 / 24 rounded up a little, so the hour reads 22 and not 21.
    ASSERT_TRUE(Run("time 0.9166667").ok);
    Frames(2);
    engine->RunQuit();
    const float atQuit = clock->NormalizedTime();
    EXPECT_EQ(Prefs().GetFloat(TimeOfDaySave::kKey, -1), atQuit);

    // Zero frames are run after the start, so the checks up to the next Frames call see the state
    // set while loading. Light or clock corrected only by an update would fail them.
    Restart(0);
    clock = TimeOfDay::Instance();
    ASSERT_NE(clock, nullptr);
    // Exact equality holds because the float is stored and read back unchanged, with no frame in
    // between.
    EXPECT_EQ(clock->NormalizedTime(), atQuit) << "resumed before the first frame";
    EXPECT_EQ(clock->CurrentHour(), 22);
    EXPECT_TRUE(clock->State.Is(ET::TimeOfDay::Night));
    EXPECT_TRUE(clock->m_Moon->Enabled());
    EXPECT_LT(clock->m_Sun->Intensity(), 0.1f);
    EXPECT_LT(RenderSettings::AmbientIntensity(), 0.1f) << "no frame of daylight";
    Frames(2);
    for (const Lamp* lamp : engine->FindObjectsOfType<Lamp>()) EXPECT_TRUE(lamp->State());
    const CannibalSpawner* spawner = engine->FindObjectOfType<CannibalSpawner>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_GT(spawner->AliveCount(), 0) << "the night spawner is at work";
    EXPECT_EQ(Snapshot().at("day_state"), "Night");

    SaveReset::NewGame();
    EXPECT_FALSE(Prefs().HasKey(TimeOfDaySave::kKey));
    // Removing the key does not touch the running clock; eight o'clock comes with the next start.
    RestartGame();
    EXPECT_EQ(clock->CurrentHour(), 8);
    EXPECT_EQ(Snapshot().at("day_state"), "Day");
}

TEST_F(DayNightLevel, TheTimeIsWrittenEveryFewSecondsSoAKillLosesLittle) {
    EXPECT_FALSE(Prefs().HasKey(TimeOfDaySave::kKey)) << "nothing before the first interval";
    // 180 frames of 1/30 s make 6 seconds, enough for at least one periodic write.
    Frames(6 * 30, 1.0f / 30);
    const float written = Prefs().GetFloat(TimeOfDaySave::kKey, -1);
    // The saved time must be past the 8/24 of the morning start, so it was taken from a clock that
    // had run, and it may lag behind the present time but not lead it.
    EXPECT_GT(written, 8.0f / 24);
    EXPECT_LE(written, clock->NormalizedTime());
    Restart(0);  // no quit: the last periodic write counts
    clock = TimeOfDay::Instance();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->NormalizedTime(), written);
}

TEST_F(DayNightLevel, AnUnreadableSavedTimeStartsAtEightAndWarns) {
    const auto asText = [] { Prefs().SetString(TimeOfDaySave::kKey, "22:00"); };
    const auto asInt = [] { Prefs().SetInt(TimeOfDaySave::kKey, 22); };
    const auto tooLarge = [] { Prefs().SetFloat(TimeOfDaySave::kKey, 1.5f); };
    const auto negative = [] { Prefs().SetFloat(TimeOfDaySave::kKey, -0.1f); };
    const auto notANumber = [] { Prefs().SetFloat(TimeOfDaySave::kKey, std::nanf("")); };
    // The unary plus turns each lambda into a plain function pointer; without it the five would
    // have different types and could not share one list. They cover two wrong types, both sides of
    // the valid range and NaN, which an ordinary range comparison can let through.
    for (const auto& write : {+asText, +asInt, +tooLarge, +negative, +notANumber}) {
        write();
        // Capturing starts before the restart because the warning is logged while the level loads.
        ScopedLogCapture log;
        RestartGame();
        EXPECT_EQ(clock->CurrentHour(), 8);
        EXPECT_TRUE(clock->State.Is(ET::TimeOfDay::Day));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, TimeOfDaySave::kUnreadableWarning));
    }
}

}  // namespace
}  // namespace cw::test
