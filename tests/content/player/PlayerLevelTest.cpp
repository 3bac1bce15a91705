/*
 * Runs the real game level and checks the player in it from outside: through debug commands,
 * scripted or typed keys, and the JSON snapshot. The fixture starts the level for each test, so
 * health, inventory and position begin afresh. Commands and key presses take effect on the game
 * objects, and most tests then step frames so that physics, the HUD and the view ray catch up
 * before anything is compared. Within a test the steps build on each other, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/debug/DebugConsole.h"
#include "content/debug/VitalsOverlay.h"
#include "content/player/PlayerRig.h"
#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/RaycastData.h"
#include "game/items/Hotbar.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/player/CCDrivenController.h"
#include "game/player/InputManager.h"
#include "game/player/MouseLook.h"
#include "tests/support/LevelFixture.h"

namespace cw::test {
namespace {

// The level as the game starts it, with the player spawned at its spawn point.
class PlayerLevel : public LevelFixture {
protected:
    PlayerLevel() { StartLevel(); }
    /// The snapshot field "player", parsed.
    nlohmann::json Snapshot() const {
        // The composed snapshot is one JSON document. at() throws when "player" is missing, which
        // fails the test instead of yielding an empty value.
        const nlohmann::json line = nlohmann::json::parse(SnapshotRegistry::Compose(0, 0));
        return line.at("player");
    }
    // The transform's origin is taken as the soles of the feet, so heights compared with it are
    // heights above the ground he stands on.
    Vector3 Feet() const { return player->GetTransform().Position(); }
};

TEST_F(PlayerLevel, ThePlayerStandsAtTheSpawnPointAndTheSnapshotSaysWhere) {
    ASSERT_NE(player, nullptr);
    SceneObject* spawn = engine->FindWithTag(kSpawnPointTag);
    ASSERT_NE(spawn, nullptr);
    Frames(30);
    EXPECT_LT(Vector3::Distance(Feet(), spawn->GetTransform().Position()), 0.1f);
    const nlohmann::json p = Snapshot();
    // The elements are read by index below, and indexing a const JSON array past its end is
    // undefined, so the size has to be asserted first.
    ASSERT_EQ(p.at("position").size(), 3u);
    EXPECT_NEAR(p["position"][0].get<float>(), Feet().x, 1e-3f);
    EXPECT_NEAR(p["position"][1].get<float>(), Feet().y, 1e-3f);
    EXPECT_NEAR(p["look"][1].get<float>(), kStartYaw, 1e-3f) << "yaw: facing as the spawn point does";
    EXPECT_NEAR(p["look"][0].get<float>(), 0, 1e-3f);
    EXPECT_EQ(p["grounded"], true);
    EXPECT_EQ(p["velocity"].size(), 3u);
    for (const char* name : {"Lookout", "Steep Ramp", "Gentle Ramp", "Beam"})
        EXPECT_NE(engine->Find(name), nullptr) << name;
    EXPECT_EQ(engine->FindObjectsWithTag("Ladder").size(), 2u);
    // Starting the level must log nothing but Info entries; a single one at another level fails
    // here and prints its message.
    for (const LogEntry& entry : log.sink->Entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;
}

// Under the four bars, the worn equipment's defense, named as they are.
TEST_F(PlayerLevel, TheHudNamesTheDefenseAndShowsItsPercentage) {
    SceneObject* row = engine->Find("Vitals")->FindDescendant("Defense");
    ASSERT_NE(row, nullptr);
    const Text* caption = row->FindDescendant("Label")->GetComponent<Text>();
    const Text* value = row->FindDescendant("Value")->GetComponent<Text>();
    ASSERT_TRUE(caption && value);
    EXPECT_EQ(caption->GetText(), "Defense");
    player->Defense.Set(12);
    Frames(1);
    EXPECT_EQ(value->GetText(), "12%");
}

// A step down does not hurt; a fall from a roof's height does.
TEST_F(PlayerLevel, AHalfMetreDropDoesNotHurtAndAThreeMetreOneDoes) {
    Frames(30);
    // Taken once, before either drop, so both falls are measured from the same resting height and
    // not from wherever the last one ended.
    const Vector3 at = Feet();
    // An ASSERT inside the lambda leaves only the lambda, not the test.
    const auto dropFrom = [&](float height) {
        ASSERT_TRUE(
            Run("teleport " + FormatFloat(at.x) + " " + FormatFloat(at.y + height) + " " + FormatFloat(at.z))
                .ok);
        Frames(90);
    };
    // The small drop has to come first: it is checked against full health, and the loss after the
    // 3 m fall then belongs to that fall alone.
    dropFrom(0.5f);
    EXPECT_EQ(player->Health.Get(), 100) << "a 0.5 m step";
    dropFrom(3);
    EXPECT_LT(player->Health.Get(), 100) << "a 3 m fall";
}

// The F5 overlay: the four vitals with their rates, the ground the player stands on (the
// level's surface table reaches the footsteps) and what he looks at.
TEST_F(PlayerLevel, TheVitalsOverlayNamesTheGroundUnderThePlayerAndTheVitalsWithTheirRates) {
    ASSERT_NE(player, nullptr);
    Frames(90);
    SceneObject* tools = engine->Find("Debug Tools");
    ASSERT_NE(tools, nullptr);
    auto* overlay = tools->GetComponent<VitalsOverlay>();
    ASSERT_NE(overlay, nullptr);
    const std::vector<std::string> lines = overlay->Lines(*player);
    ASSERT_EQ(lines.size(), 6u);
    // rfind with position 0 can match only at the start of the string, so this tests for a prefix.
    EXPECT_EQ(lines[0].rfind("Health ", 0), 0u) << lines[0];
    EXPECT_NE(lines[2].find("/s)"), std::string::npos) << lines[2];
    EXPECT_NE(lines[2].find("(-"), std::string::npos) << "hunger falls: " << lines[2];
    EXPECT_EQ(lines[4].rfind("Surface: ", 0), 0u);
    EXPECT_NE(lines[4], "Surface: none") << "the spawn point stands on the terrain";
    EXPECT_EQ(lines[5].rfind("Looking at: ", 0), 0u) << lines[5];
}

// What lies on the ground just in front of the player is within reach of his view ray when
// he looks down at it (items dropped or thrown can be picked up again).
TEST_F(PlayerLevel, AnItemOnTheGroundAtThePlayersFeetIsWithinReach) {
    ASSERT_NE(player, nullptr);
    Frames(30);
    const Vector3 forward = player->GetTransform().Forward();
    // The facing is flattened and normalised, so the stone starts 0.8 m away along the ground
    // whatever the slope of the forward vector. Feet at (10, 5, 10) facing +z put it at (10, 5.3,
    // 10.8).
    const Vector3 at = Feet() + Vector3{forward.x, 0, forward.z}.Normalized() * 0.8f + Vector3{0, 0.3f, 0};
    SceneObject* stone = engine->Instantiate("Stone Pickup", at);
    ASSERT_NE(stone, nullptr);
    Frames(90);  // it settles on the ground
    // Below the height it was released at, so it really fell and the ray is not tested against a
    // stone hanging in the air.
    ASSERT_LT(stone->GetTransform().Position().y, Feet().y + 0.3f);
    const Vector3 look = stone->GetTransform().Position() - Camera::Main()->GetTransform().Position();
    // Pitch is positive looking down, hence the minus; yaw is 0 along +z and 90 along +x. A stone
    // 1.6 m below the camera and 0.8 m ahead along +z gives pitch 63.4 and yaw 0.
    const float pitch = std::atan2(-look.y, std::sqrt(look.x * look.x + look.z * look.z)) * Mathf::kRad2Deg;
    const float yaw = std::atan2(look.x, look.z) * Mathf::kRad2Deg;
    ASSERT_TRUE(Run("look " + FormatFloat(yaw) + " " + FormatFloat(pitch)).ok);
    Frames(5);
    const RaycastDataPtr& ray = player->RaycastData.Get();
    ASSERT_NE(ray, nullptr) << "the view ray reaches nothing at pitch " << pitch;
    // Hitting anything is not enough: the ground beside or behind the stone would also give ray
    // data.
    EXPECT_EQ(ray->HitObject.Get(), stone);
}

// A script walks the player from the spawn point to the front ladder of the lookout, climbs
// it and steps onto the top; the snapshot shows the body up there.
TEST_F(PlayerLevel, AScriptWalksToTheLookoutClimbsItsLadderAndStandsOnTop) {
    SceneObject* ladder = nullptr;
    // The level has two ladders; the one nearest to the player is kept.
    for (SceneObject* l : engine->FindObjectsWithTag("Ladder"))
        if (!ladder || Vector3::Distance(l->GetTransform().Position(), Feet()) <
                           Vector3::Distance(ladder->GetTransform().Position(), Feet()))
            ladder = l;
    ASSERT_NE(ladder, nullptr);
    // The ladder's forward points from the climber into the ladder, so going back along it gives a
    // spot 0.6 m in front, and turning to the ladder's own yaw there faces the rungs.
    const Vector3 foot = ladder->GetTransform().Position() - ladder->GetTransform().Forward() * 0.6f;
    const Vector3 to = foot - Feet();
    const float towards = std::atan2(to.x, to.z) * Mathf::kRad2Deg;
    const float ladderYaw = ladder->GetTransform().EulerAngles().y;
    // For a foot 10 m away this is 10 / 4 + 0.4 = 2.9 s: W goes down at 0.5 s, the turn to the
    // ladder comes at 3.4 s and W is released at 7.6 s. The snapshot at 10 s must come after the
    // release, which holds up to a distance of 19.6 m.
    const float walk = std::sqrt(to.x * to.x + to.z * to.z) / 4 + 0.4f;  // seconds at 4 m/s, and the start-up
    const std::string text = "0.5 look " + std::to_string(towards) + " 0\n" +  // face the ladder's foot
                             "0.5 key W down\n" +                              // walk there
                             std::to_string(0.5f + walk) + " look " + std::to_string(ladderYaw) + " 0\n" +
                             // climbed (3.6 m at 1 m/s) and stepped onto the top
                             std::to_string(0.5f + walk + 4.2f) + " key W up\n" + "10 snapshot\n11 quit\n";
    InputScript script = InputScript::Parse(text, "walk.txt", &game->Commands());
    ASSERT_TRUE(script.Ok()) << script.Errors().front();
    nlohmann::json seen;
    InputScriptPlayer run(std::move(script), VirtualInputDevice(game->GetInput()), &game->Commands());
    // The player's state is kept as it was at the script's snapshot line; the checks below use
    // this copy and not the state after quitting.
    run.onSnapshot = [&] { seen = Snapshot(); };
    // The script quits at 11 s; the limit of 20 s ends the loop should it never get there. Input
    // due is fed in before each frame, so that frame already sees it.
    while (!run.QuitRequested() && engine->GetClock().time < 20) {
        run.Advance(engine->GetClock().unscaledTime);
        Frames(1, 1.0f / 30);
    }
    ASSERT_TRUE(seen.is_object());
    const SceneObject* lookout = engine->Find("Lookout");
    const BoxCollider* box = lookout->GetComponent<BoxCollider>();
    const float top = lookout->GetTransform().Position().y + box->Size().y / 2;
    EXPECT_NEAR(seen["position"][1].get<float>(), top, 0.1f) << seen.dump();
    // In the lookout's own axes the footprint is a plain box around zero, so the two checks below
    // hold however the lookout is turned.
    const Vector3 local = lookout->GetTransform().InverseTransformPoint(
        {seen["position"][0].get<float>(), top, seen["position"][2].get<float>()});
    EXPECT_LT(std::fabs(local.x), box->Size().x / 2) << seen.dump();
    EXPECT_LT(std::fabs(local.z), box->Size().z / 2) << seen.dump();
    EXPECT_EQ(seen["grounded"], true);
}

TEST_F(PlayerLevel, DebugCommandsAnswerAndActOnThePlayer) {
    InventoryController* inventory = InventoryController::Instance();
    ASSERT_NE(inventory, nullptr);
    // The starting inventory may already hold stones, so the final count is compared with this
    // one.
    const int32_t stones = inventory->GetItemCount("Stone");
    struct Case {
        const char* line;
        bool ok;
        const char* text;
    };
    // The lines run in this order on one game and share its state. "equip Stone" finds a stone
    // only because an earlier line put two in the hotbar, and each refused line must leave the
    // values set before it untouched: "timescale -1" keeps the 0.5.
    const Case cases[] = {
        {"give Stone 3", true, "added 3 x Stone"},
        {"give Stonee 3", false, "unknown item 'Stonee'"},
        {"give Stone 0", false, "bad count '0'"},
        {"give Stone", false, "missing arguments (usage: give ITEM COUNT [Hotbar])"},
        {"give Stone 2 Hotbar", true, "added 2 x Stone to the hotbar"},
        {"give Stone 2 Bag", false, "unknown container 'Bag' (Inventory or Hotbar)"},
        {"equip Stone", true, "selected hotbar slot 4 (Stone)"},
        {"equip Bow", false, "no 'Bow' in the hotbar"},
        {"teleport 240 30 120", true, ""},
        {"teleport 240 x 120", false, "bad number 'x'"},
        {"look 90 30", true, ""},
        {"look 90", false, "missing arguments (usage: look YAW PITCH)"},
        {"timescale 0.5", true, ""},
        {"timescale -1", false, "bad time scale '-1' (from 0 to 100)"},
        {"press Jump sideways", false, "expected 'down' or 'up', got 'sideways'"},
        {"press Fly down", false, "unknown input 'Fly'"},
        {"fly", false, "unknown command 'fly'"},
    };
    for (const Case& c : cases) {
        const CommandResult result = Run(c.line);
        EXPECT_EQ(result.ok, c.ok) << c.line;
        EXPECT_EQ(result.text, c.text) << c.line;
    }
    // Only "give Stone 3" counts here; the two stones given to the hotbar are counted in their own
    // collection. The slot reported as 4 is index 3, since the text counts from one.
    EXPECT_EQ(inventory->GetItemCount("Stone"), stones + 3);
    EXPECT_EQ(inventory->FindCollection("Hotbar")->GetItemCount("Stone"), 2);
    EXPECT_EQ(engine->FindObjectOfType<Hotbar>()->GetSelectedItemIndex(), 3) << "equip selects the slot";
    EXPECT_EQ(nlohmann::json::parse(SnapshotRegistry::Compose(0, 0)).at("hotbar_index"), 3);
    // No frame has run since the teleport, so the player has not begun to fall and the position
    // can be compared almost exactly.
    EXPECT_TRUE(Approximately(Feet(), {240, 30, 120}, 1e-4f));
    const MouseLook* look = player->GameObject().GetComponent<MouseLook>();
    // The command takes yaw first, the stored angles have pitch first: "look 90 30" becomes (30,
    // 90).
    EXPECT_EQ(look->LookAngles(), (Vector2{30, 90}));
    EXPECT_EQ(Time::Scale(), 0.5f);

    // press holds the named button's key until released: the jump starts on the ground
    // (half a metre above it: the fall from 30 m would kill, and the dead do not jump).
    ASSERT_TRUE(Run("timescale 1").ok);
    ASSERT_TRUE(Run("teleport 240 17.8 120").ok);
    Frames(120);
    ASSERT_TRUE(player->IsGrounded.Get());
    ASSERT_GT(player->Health.Get(), 0);
    ASSERT_TRUE(Run("press Jump down").ok);
    Frames(1);
    EXPECT_TRUE(player->Jump.Active());
    ASSERT_TRUE(Run("press Jump up").ok);
}

TEST_F(PlayerLevel, TheConsoleRunsCommandsKeepsAHistoryAndSaysWhatWentWrong) {
    DebugConsole* console = engine->FindObjectOfType<DebugConsole>();
    ASSERT_NE(console, nullptr);
    VirtualInputDevice device(game->GetInput());
    device.TapKey(KeyCode::BackQuote);
    Frames(1);
    ASSERT_TRUE(console->IsOpen());
    EXPECT_TRUE(GameController::InputManager()->Blocked()) << "typing does not walk";
    device.TypeText("give Wood 2\n");
    Frames(2);
    device.TypeText("jump\n");
    Frames(2);
    // The lines are counted from the end, so earlier output does not matter. With fewer than four,
    // size() - 4 would wrap round to a huge index.
    ASSERT_GE(console->Output().size(), 4u);
    const auto& out = console->Output();
    EXPECT_EQ(out[out.size() - 4], "> give Wood 2");
    EXPECT_EQ(out[out.size() - 3], "added 2 x Wood");
    EXPECT_EQ(out[out.size() - 2], "> jump");
    EXPECT_EQ(out[out.size() - 1], "error: unknown command 'jump'");
    // The history keeps the lines as typed, without the prompt, and keeps the refused one too.
    EXPECT_EQ(console->History(), (std::vector<std::string>{"give Wood 2", "jump"}));
    // The first press recalls the newest line, "jump"; the second goes one further back to "give
    // Wood 2".
    device.TapKey(KeyCode::UpArrow);
    Frames(2);
    device.TapKey(KeyCode::UpArrow);
    Frames(2);
    EXPECT_EQ(console->Line(), "give Wood 2");
    device.TapKey(KeyCode::BackQuote);
    Frames(1);
    EXPECT_FALSE(console->IsOpen());
    EXPECT_FALSE(GameController::InputManager()->Blocked());
}

}  // namespace
}  // namespace cw::test
