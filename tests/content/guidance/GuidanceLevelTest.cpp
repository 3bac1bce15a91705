/*
 * Runs a level and watches which hints and goals Guidance shows as things happen in it. A test
 * causes an event through a console line, a player action, a tool hit or a direct Note, runs some
 * frames so that Guidance can take it in, and then reads the shown texts, the done and ticked
 * states or the panels. What is done or ticked outlives a restart, while a new game brings a done
 * hint back. The pointer to Guidance has to be fetched again after a restart, which RestartGame
 * does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/HealthEventData.h"
#include "game/gathering/MineableObject.h"
#include "game/guidance/Guidance.h"
#include "game/items/InventoryController.h"
#include "game/shell/SaveReset.h"
#include "game/shell/Settings.h"
#include "game/world/TimeOfDay.h"
#include "tests/support/LevelFixture.h"

namespace cw::test {
namespace {

// Shows compares whole texts, so these must match the shipped hints letter for letter.
constexpr const char* kChopHint = "Hold the left button to chop";
constexpr const char* kInventoryHint = "Tab: inventory and crafting";
constexpr const char* kNightHint = "Night is coming: build a fire and a shelter";
constexpr const char* kSleepHint = "Sleep in the bag to skip the night";

class GuidanceLevel : public LevelFixture {
protected:
    // The assertions sit in Begin because a fatal one returns from its function, which cannot be
    // written in a constructor.
    GuidanceLevel() { Begin(); }
    void Begin() {
        StartLevel();
        guidance = Guidance::Instance();
        ASSERT_NE(guidance, nullptr);
        ASSERT_NE(player, nullptr);
    }
    // Use this, not Restart alone: guidance would still point into the run that has ended.
    void RestartGame() {
        Restart();
        guidance = Guidance::Instance();
        ASSERT_NE(guidance, nullptr);
    }
    bool Shows(const std::string& text) const {
        const std::vector<std::string>& hints = guidance->ShownHints();
        return std::find(hints.begin(), hints.end(), text) != hints.end();
    }
    SceneObject* Panel(const char* name) const {
        SceneObject* root = guidance ? &guidance->GameObject() : nullptr;
        return root ? root->FindDescendant(name) : nullptr;
    }
    void OpenInventory() {
        Frames(40);  // the inventory refuses changes in the first half second
        InventoryController* inventory = InventoryController::Instance();
        ASSERT_NE(inventory, nullptr);
        // A failed assertion here leaves only this helper; the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Normal));
        Frames(2);
    }
    // The time is a fraction of the day: 0.5 is noon and 0.8 is 19:12.
    void SetClock(float time) {
        ASSERT_TRUE(Run("time " + std::to_string(time)).ok);
        Frames(2);
    }

    Guidance* guidance = nullptr;
};

TEST_F(GuidanceLevel, AHintShowsUntilDoneAndNeverAgainAfterARestartUntilANewGame) {
    EXPECT_TRUE(Shows(kInventoryHint));
    ASSERT_NE(Panel("Hint Panel"), nullptr);
    EXPECT_TRUE(Panel("Hint Panel")->ActiveSelf());
    OpenInventory();
    EXPECT_FALSE(Shows(kInventoryHint));
    EXPECT_TRUE(guidance->IsHintDone("inventory"));

    RestartGame();
    EXPECT_TRUE(guidance->IsHintDone("inventory"));
    EXPECT_FALSE(Shows(kInventoryHint));

    SaveReset::NewGame();
    RestartGame();
    EXPECT_FALSE(guidance->IsHintDone("inventory"));
    EXPECT_TRUE(Shows(kInventoryHint));
}

TEST_F(GuidanceLevel, TheChopHintShowsAtATreeAndAChopMakesItDone) {
    EXPECT_FALSE(Shows(kChopHint));
    ASSERT_TRUE(Run("approach Tree").ok);
    Frames(3);
    ASSERT_TRUE(Shows(kChopHint));
    const RaycastDataPtr seen = player->RaycastData.Get();
    ASSERT_TRUE(seen && seen->HitObject);
    // The ray may hit a child of the tree, so the component is looked for upwards from there.
    auto* tree = seen->HitObject->GetComponentInParent<MineableObject>();
    ASSERT_NE(tree, nullptr);
    // A rock's tool does nothing to a tree: not yet done.
    tree->OnToolHit({ToolPurpose::BreakRocks}, 10, 1);
    Frames(1);
    EXPECT_TRUE(Shows(kChopHint));
    tree->OnToolHit({ToolPurpose::CutWood}, 10, 1);
    Frames(1);
    EXPECT_FALSE(Shows(kChopHint));
    EXPECT_TRUE(guidance->IsHintDone("chop"));
}

TEST_F(GuidanceLevel, TheEveningAndNightHintsFollowTheClock) {
    // The night hint belongs to the evening: it shows at 0.70 (16:48), at 0.80 the sleep hint has
    // taken its place, and that one still shows past midnight, at 0.1 (02:24).
    const struct {
        float time;
        bool night, sleep;
    } cases[] = {{0.5f, false, false}, {0.70f, true, false}, {0.80f, false, true}, {0.1f, false, true}};
    for (const auto& c : cases) {
        SetClock(c.time);
        EXPECT_EQ(Shows(kNightHint), c.night) << c.time;
        EXPECT_EQ(Shows(kSleepHint), c.sleep) << c.time;
    }
}

TEST_F(GuidanceLevel, AGoalIsTickedByItsEventAndKeptAcrossARestart) {
    EXPECT_FALSE(guidance->IsGoalTicked("axe"));
    for (const char* line : {"give Stick 2", "give Rope 1"}) ASSERT_TRUE(Run(line).ok) << line;
    OpenInventory();
    ASSERT_TRUE(Run("craft \"Stone Axe\" 1").ok);
    EXPECT_FALSE(guidance->IsGoalTicked("axe"));  // queued, not made yet
    // 1800 frames, enough for the queued axe to be finished.
    Frames(60 * 30);
    EXPECT_TRUE(guidance->IsGoalTicked("axe"));
    // The sticks and the rope came from console lines, which do not tick this goal.
    EXPECT_FALSE(guidance->IsGoalTicked("gather"));
    SceneObject* goals = Panel("Goals Text");
    ASSERT_NE(goals, nullptr);
    EXPECT_NE(goals->GetComponent<Text>()->GetText().find("[x] Craft an axe"), std::string::npos);

    RestartGame();
    EXPECT_TRUE(guidance->IsGoalTicked("axe"));
}

TEST_F(GuidanceLevel, TheBuildHintFollowsTheAxeAndOpeningTheBuildingMenuMakesItDone) {
    constexpr const char* kBuildHint = "B: build";
    EXPECT_FALSE(Shows(kBuildHint));
    // Reports a crafted axe without making one, which is enough to bring up the build hint.
    guidance->Note(GuidanceEvent::Crafted, "Stone Axe");
    Frames(1);
    ASSERT_TRUE(Shows(kBuildHint));
    ASSERT_TRUE(Run("give \"Building Plan\" 1 Hotbar").ok);
    ASSERT_TRUE(Run("equip \"Building Plan\"").ok);
    Frames(60);
    ASSERT_TRUE(player->SelectBuildable.TryStart());
    Frames(1);
    EXPECT_FALSE(Shows(kBuildHint));
    EXPECT_TRUE(guidance->IsHintDone("build"));
}

TEST_F(GuidanceLevel, SurvivingTheNightTicksItsGoalButDyingThatNightDoesNot) {
    // Dying comes first because both passes share one level: a goal ticked by a survived night
    // would stay ticked, and the check after the death would fail.
    for (const bool dies : {true, false}) {
        SetClock(0.8f);  // night
        if (dies) {
            player->ChangeHealth.Try(HealthEventData(-1000));
            Frames(2);
        }
        SetClock(0.3f);  // the morning
        EXPECT_EQ(guidance->IsGoalTicked("night"), !dies) << (dies ? "died" : "lived");
        if (dies) {
            // The player must be alive again before the next pass sets the clock to night, or the
            // second night would begin with a dead player.
            Frames(60 * 14);  // respawned
            ASSERT_GT(player->Health.Get(), 0);
        }
    }
}

TEST_F(GuidanceLevel, TheSettingOffHidesHintsAndGoalsAndANewGameKeepsIt) {
    ASSERT_FALSE(guidance->ShownHints().empty());
    ASSERT_TRUE(Panel("Goals Panel")->ActiveSelf());
    GameSettings settings = Settings::Load();
    settings.m_ShowGuidance = false;
    // Save stores the setting for the run after the restart, and Apply changes the run that is
    // going on; the checks below need both.
    Settings::Save(settings);
    Settings::Apply(settings);
    Frames(1);
    EXPECT_TRUE(guidance->ShownHints().empty());
    EXPECT_FALSE(Panel("Hint Panel")->ActiveSelf());
    EXPECT_FALSE(Panel("Goals Panel")->ActiveSelf());

    SaveReset::NewGame();
    RestartGame();
    EXPECT_FALSE(guidance->IsShown());
    EXPECT_TRUE(guidance->ShownHints().empty());
    EXPECT_FALSE(Panel("Goals Panel")->ActiveSelf());

    settings.m_ShowGuidance = true;
    // Applied without being saved, since the last checks stay within this run.
    Settings::Apply(settings);
    Frames(1);
    EXPECT_TRUE(Shows(kInventoryHint));
    EXPECT_TRUE(Panel("Goals Panel")->ActiveSelf());
}

// The panels lie where the building menu and the inventory's side panels open: they step aside
// while one is open and come back when it closes.
TEST_F(GuidanceLevel, TheHintAndGoalPanelsWaitWhileTheBuildingMenuOrTheInventoryIsOpen) {
    ASSERT_TRUE(Run("give \"Building Plan\" 1 Hotbar").ok);
    ASSERT_TRUE(Run("equip \"Building Plan\"").ok);
    Frames(60);
    // With no hint to show, the panel would be hidden anyway, and its hiding below would prove
    // nothing.
    ASSERT_TRUE(Shows(kInventoryHint));
    ASSERT_TRUE(Panel("Hint Panel")->ActiveSelf());
    ASSERT_TRUE(Panel("Goals Panel")->ActiveSelf());
    ASSERT_TRUE(player->SelectBuildable.TryStart());
    Frames(1);
    EXPECT_FALSE(Panel("Hint Panel")->ActiveSelf());
    EXPECT_FALSE(Panel("Goals Panel")->ActiveSelf());
    ASSERT_TRUE(player->SelectBuildable.TryStop());
    Frames(1);
    EXPECT_TRUE(Panel("Hint Panel")->ActiveSelf());
    EXPECT_TRUE(Panel("Goals Panel")->ActiveSelf());

    OpenInventory();
    // Opening the inventory has made its hint done, so only the goals panel is followed from here
    // on.
    EXPECT_FALSE(Panel("Goals Panel")->ActiveSelf());
    Frames(40);  // and again between two changes
    ASSERT_TRUE(InventoryController::Instance()->SetState.Try(ET::InventoryState::Closed));
    Frames(1);
    EXPECT_TRUE(Panel("Goals Panel")->ActiveSelf());
}

}  // namespace
}  // namespace cw::test
