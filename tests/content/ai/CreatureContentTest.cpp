/*
 * Checks the creature data at three depths: the shipped catalogue as loaded, the parser's answers
 * to broken entries, and the animals of a running level. The catalogue and animator tests need no
 * engine; they load or parse data and inspect what comes back. The level test goes through one
 * long sequence on a single installed game: it counts the creatures, spawns a wolf, reads it back
 * from the snapshot, kills it, and looks at the debug overlay last. Each step builds on the state
 * the earlier ones left, so their order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/InstallGame.h"
#include "content/ai/CreatureBody.h"
#include "content/ai/CreatureCatalogue.h"
#include "content/ai/CreatureLevel.h"
#include "content/ai/CreatureTemplates.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/debug/CreatureOverlay.h"
#include "content/player/PlayerRig.h"
#include "engine/animation/AnimatorController.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "game/ai/AIBrain.h"
#include "game/ai/CannibalSpawner.h"
#include "game/ai/Patrol.h"
#include "game/core/AIEventHandler.h"
#include "game/core/HealthEventData.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

// Keeps the order in which the kind stores its goals, so comparing the result with a list checks
// the order as well as the contents.
std::vector<std::string> GoalNames(const CreatureKind& kind) {
    std::vector<std::string> names;
    for (const auto& g : kind.goals) names.push_back(g->Name());
    return names;
}
// Does the same for the actions. The fallback action is a separate field of the kind and does not
// show up here.
std::vector<std::string> ActionNames(const CreatureKind& kind) {
    std::vector<std::string> names;
    for (const auto& a : kind.actions) names.push_back(a->Name());
    return names;
}

TEST(CreatureCatalogueTest, TheShippedKindsAreCleanAndHaveTheirGoalsAndActions) {
    CatalogueReport report;
    const auto catalogue = LoadCreatureCatalogue(ShippedCreatureCataloguePath(), report);
    // Fatal, because everything below dereferences the catalogue.
    ASSERT_NE(catalogue, nullptr) << report.ToText();
    // Problems hold warnings as well as errors, so this asks for more than a successful load.
    EXPECT_TRUE(report.problems.empty()) << report.ToText();
    EXPECT_EQ(catalogue->Names(), "deer, boar, wolf, cannibal");
    using V = std::vector<std::string>;
    const CreatureKind& deer = *catalogue->Find("deer");
    EXPECT_EQ(GoalNames(deer), (V{"AvoidPlayer", "SatisfyHunger"}));
    EXPECT_EQ(ActionNames(deer), (V{"Flee", "FindFood", "Eat"}));
    // Boar and wolf must have the same goals and actions; the name streamed at the end tells which
    // of the two failed.
    for (const char* hunter : {"boar", "wolf"}) {
        EXPECT_EQ(GoalNames(*catalogue->Find(hunter)), (V{"KillPlayer", "SatisfyHunger"})) << hunter;
        EXPECT_EQ(ActionNames(*catalogue->Find(hunter)), (V{"Chase", "Attack", "FindFood", "Eat"})) << hunter;
    }
    const CreatureKind& cannibal = *catalogue->Find("cannibal");
    EXPECT_EQ(GoalNames(cannibal), (V{"KillPlayer"}));
    // The cast gives null for any other type of action, and the next line then stops the test
    // before the patrol's fields are read.
    const auto* patrol = dynamic_cast<const Patrol*>(cannibal.fallback.get());
    ASSERT_NE(patrol, nullptr);
    EXPECT_TRUE(patrol->m_UsePredefinedPoints);
    // The level test counts its waypoints by this same tag, so the kind's data and the level must
    // agree on it.
    EXPECT_EQ(patrol->m_PointTag, kWaypointTag);
    // The spawned wolf in the level test depends on its fallback: with no goal it reports the
    // action Patrol, which is not in its own action list.
    for (const CreatureKind& kind : catalogue->kinds) {
        EXPECT_NE(kind.fallback, nullptr) << kind.name;
        EXPECT_GE(kind.parts.size(), 5u) << kind.name;
    }
}

// The shared controller: six states whose transitions and events all name what exists; the
// fall is left by nothing.
TEST(CreatureCatalogueTest, TheCreatureAnimatorIsComplete) {
    const auto controller = CreatureAnimatorController();
    // Validate returns the problems it finds, so an empty result is the good one.
    EXPECT_TRUE(controller->Validate().empty());
    const AnimatorLayer& base = controller->layers.front();
    // Fatal, because states 4 and 5 are read by index below. Those reads also pin the order: a
    // state inserted before Attack would shift both.
    ASSERT_EQ(base.states.size(), 6u);
    EXPECT_EQ(base.states[4].name, "Attack");
    EXPECT_EQ(base.states[5].name, "Die");
    EXPECT_TRUE(base.states[5].transitions.empty());
    EXPECT_EQ(base.states[4].events.size(), 2u);
    EXPECT_EQ(base.states[0].transitions.size(), 3u);  // idle: run, walk, eat
}

// The text in head stops inside the open creature object, just after a comma. The rest of each
// case supplies the goals and actions and then closes the creature, the array and the root, which
// is why each one ends in }]}.
TEST(CreatureCatalogueTest, ProblemsNameTheCreatureAndTheField) {
    // A minimal valid creature, then one broken field at a time.
    const std::string head =
        R"({"creatures": [{"name": "fox", "parts": [{"name": "T", "position": [0, 1, 0]}],
        "movement": {"walkSpeed": 1, "runSpeed": 4}, )";
    // The field is the full path the problem must carry, while says is only a fragment of its
    // message.
    struct Case {
        std::string rest;
        std::string field;
        std::string says;
    };
    // In the second case the range [5, 1] is refused because its low end 5 lies above its high end
    // 1. In the last one the problem is put on actions[0].points although the entry has no such
    // field, since that is where the missing pointTag belongs.
    const Case cases[] = {
        {R"("goals": [{"goal": "Sleep", "priority": [0, 1]}], "actions": [{"action": "Chase"}]}]})",
         "goals[0].goal", "the goals are KillPlayer, AvoidPlayer, SatisfyHunger"},
        {R"("goals": [{"goal": "KillPlayer", "priority": [5, 1]}], "actions": [{"action": "Chase"}]}]})",
         "goals[0].priority", "low first"},
        {R"("goals": [{"goal": "KillPlayer"}], "actions": [{"action": "Chase"}]}]})", "goals[0].priority",
         "needs"},
        {R"("goals": [{"goal": "KillPlayer", "priority": [0, 1]}], "actions": [{"action": "Dance"}]}]})",
         "actions[0].action", "the actions are"},
        {R"("goals": [{"goal": "KillPlayer", "priority": [0, 1]}], "actions": [{"action": "Chase", "scream": ["meow"]}]}]})",
         "actions[0].scream", "\"meow\", which does not exist"},
        {R"("goals": [], "actions": [{"action": "Chase"}]}]})", "goals", "at least one goal"},
        {R"("goals": [{"goal": "KillPlayer", "priority": [0, 1]}], "actions": []}]})", "actions",
         "at least one action"},
        {R"("goals": [{"goal": "KillPlayer", "priority": [0, 1]}], "actions": [{"action": "Patrol"}]}]})",
         "actions[0].points", "no \"pointTag\""},
    };
    // A new report for each case keeps the problems of one from being counted in the next.
    for (const Case& c : cases) {
        CatalogueReport report;
        // One bad field is enough to lose the whole catalogue: the result is null, not a list
        // without the fox.
        EXPECT_EQ(ParseCreatureCatalogue(head + c.rest, report), nullptr) << c.rest;
        // Exactly one error, so a broken field must not set off further errors about the same
        // creature.
        ASSERT_EQ(report.ErrorCount(), 1u) << report.ToText();
        const CatalogueProblem& p = report.problems.front();
        EXPECT_EQ(p.item, "fox");
        EXPECT_EQ(p.field, c.field) << report.ToText();
        EXPECT_NE(p.message.find(c.says), std::string::npos) << p.message;
    }
}

class CreatureLevelTest : public EngineFixture {
protected:
    // The game was installed into this engine, so it is released first. Resetting both here also
    // ends the engine before the base fixture's own destructor runs.
    ~CreatureLevelTest() override {
        game.reset();
        engine.reset();
    }
    std::unique_ptr<InstalledGame> game;
};

// The level has its animals, waypoints and food; `spawn` adds one; snapshots list them all.
TEST_F(CreatureLevelTest, TheLevelHasItsCreaturesSpawnAddsOneAndSnapshotsListThem) {
    game = InstallGame(*engine, GameSetup{});
    ASSERT_TRUE(game->Ok()) << game->Errors();
    ASSERT_TRUE(engine->LoadSceneNow(kGameSceneName));
    Frames(2);
    std::map<std::string, int> kinds;
    // The increment starts a new kind at zero. The expected counts add up to 2 + 2 + 3 + 2 = 9
    // creatures, the base for the ten expected after the spawn.
    for (const CreatureBody* body : engine->FindObjectsOfType<CreatureBody>()) ++kinds[body->Kind()];
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"boar", 2}, {"cannibal", 2}, {"deer", 3}, {"wolf", 2}}));
    EXPECT_EQ(engine->FindObjectsWithTag(kWaypointTag).size(), 8u);
    EXPECT_EQ(engine->FindObjectsWithTag(kFoodTag).size(), 6u);
    // The player respawns at a random "Spawn Point": his start is the only one, the night
    // cannibals come from their own points across the lake.
    const std::vector<SceneObject*> respawns = engine->FindObjectsWithTag(kSpawnPointTag);
    ASSERT_EQ(respawns.size(), 1u);
    const CannibalSpawner* night = engine->FindObjectOfType<CannibalSpawner>();
    ASSERT_NE(night, nullptr);
    EXPECT_EQ(night->SpawnPoints().size(), 4u);
    for (const Handle<SceneObject>& point : night->SpawnPoints())
        EXPECT_GT(Vector3::Distance(point->GetTransform().Position(), respawns[0]->GetTransform().Position()),
                  100);
    for (const AIBrain* brain : engine->FindObjectsOfType<AIBrain>()) {
        EXPECT_TRUE(brain->IsReady()) << brain->Name();
        ASSERT_NE(brain->CurrentAction(), nullptr) << brain->Name();
    }
    const AIBrain* cannibal = engine->Find("cannibal")->GetComponent<AIBrain>();
    // The patrol must have found as many points as the level has waypoints, eight in both checks.
    EXPECT_EQ(dynamic_cast<const Patrol*>(cannibal->Fallback())->PointPositions().size(), 8u);

    CommandRegistry& commands = game->Commands();
    const CommandResult made = commands.RunLine("spawn wolf 250 0 110");
    EXPECT_TRUE(made.ok) << made.text;
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. The height and z that follow are left open.
    EXPECT_EQ(made.text.rfind("spawned wolf at 250 ", 0), 0u) << made.text;
    // The refusals cover an unknown kind, a coordinate that is no number and a missing coordinate.
    // None of them may leave a creature behind, which the count below confirms.
    EXPECT_FALSE(commands.RunLine("spawn fox 1 2 3").ok);
    EXPECT_EQ(commands.RunLine("spawn fox 1 2 3").text,
              "no creature kind \"fox\" (the kinds are deer, boar, wolf, cannibal)");
    EXPECT_FALSE(commands.RunLine("spawn wolf x 2 3").ok);
    EXPECT_FALSE(commands.RunLine("spawn wolf 250 0").ok);
    Frames(2);

    const Json line = Json::parse(SnapshotRegistry::Compose(0, 0));
    ASSERT_TRUE(line.contains("creatures"));
    const Json& creatures = line["creatures"];
    // Nine from the level and the one spawned wolf; a refused command that still made something
    // would raise this.
    ASSERT_EQ(creatures.size(), 10u);
    // A new creature is expected at the end of the list, and the kind and position checks confirm
    // that this is the wolf just made.
    const Json& spawned = creatures.back();
    EXPECT_EQ(spawned["kind"], "wolf");
    // The slack allows for the wolf having moved a little in the frames since it was made.
    EXPECT_NEAR(spawned["position"][0].get<float>(), 250, 0.5f);
    EXPECT_EQ(spawned["health"], 60);        // the wolf's authored health
    EXPECT_TRUE(spawned["goal"].is_null());  // nobody in sight: patrolling, no goal
    EXPECT_EQ(spawned["action"], "Patrol");
    for (const Json& c : creatures) {
        // The five are kind, position, health, goal and action. A field added to the snapshot has
        // to be counted here too.
        EXPECT_EQ(c.size(), 5u);
        EXPECT_TRUE(c["position"].is_array() && c["position"].size() == 3);
    }

    // Killed, the wolf's brain is switched off: its snapshot shows no plan, not the last one.
    AIEventHandler* wolf =
        engine->FindObjectsOfType<CreatureBody>().back()->GameObject().GetComponent<AIEventHandler>();
    ASSERT_NE(wolf, nullptr);
    // The loss is far larger than the wolf's 60 health, yet the snapshot below must show 0 and not
    // -940.
    wolf->ChangeHealth.Try(HealthEventData(-1000));
    Frames(1);
    // The dead wolf is still listed, and still last.
    const Json dead = Json::parse(SnapshotRegistry::Compose(0, 0))["creatures"].back();
    EXPECT_EQ(dead["health"], 0);
    EXPECT_TRUE(dead["goal"].is_null());
    EXPECT_TRUE(dead["action"].is_null()) << dead["action"];

    // F7: the creature nearest the view, its state in the panel, its cone and path in the world.
    CreatureOverlay* overlay = engine->FindObjectOfType<CreatureOverlay>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Shown(), nullptr);
    overlay->SetVisible(true);
    Frames(30);
    const AIBrain* shown = overlay->Shown();
    ASSERT_NE(shown, nullptr);
    const Vector3 view = Camera::Main()->GetTransform().Position();
    // No brain may be nearer to the camera than the one shown. The comparison allows equality
    // because the shown brain is also compared with itself.
    for (const AIBrain* brain : engine->FindObjectsOfType<AIBrain>())
        EXPECT_GE(Vector3::Distance(brain->GetTransform().Position(), view),
                  Vector3::Distance(shown->GetTransform().Position(), view));
    const std::vector<std::string> lines = CreatureOverlay::Lines(*shown);
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[1].rfind("World state:\n  Key: Is Player Dead -  Value: ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Goals (current: ", 0), 0u);
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.rfind("Queue: ", 0) == 0; }),
              lines.end());
    EXPECT_TRUE(engine->Find("View Cone") != nullptr);
    overlay->SetVisible(false);
    // The cone is looked up only after another frame, so the overlay has had its chance to remove
    // it.
    Frames(1);
    EXPECT_EQ(engine->Find("View Cone"), nullptr);  // hidden again
}

}  // namespace
}  // namespace cw::test
