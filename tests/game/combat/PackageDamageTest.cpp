// Blows on the creature-AI package's creatures (the player's held pointer, an arrow), a
// scripted creature's hit on the player, and the fire area.

#include <gtest/gtest.h>

#include "engine/creatureai/CombatText.h"
#include "engine/creatureai/CreatureAgent.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "game/combat/DamageAISystem.h"
#include "game/combat/DamageArea.h"
#include "game/combat/attackinng_damage.h"
#include "game/combat/damage_ai_player.h"
#include "game/core/AIEventHandler.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/vitals/EntityVitals.h"
#include "tests/support/PhysicsFixture.h"

namespace cw::test {
namespace {

// Sets up the package's creatures, the first-person attack and a virtual mouse, so that blows can
// come from held input or from direct calls.
class PackageDamageTest : public PhysicsFixture {
protected:
    PackageDamageTest() : input(engine->AddSystem<Input>()), device(input) {}

    // A package creature: a box at `at` with its creature component.
    CreatureAgent& Beast(const Vector3& at, const char* name = "Beast") {
        // Filled in by the lambda and returned after Build has finished. The tests rely on a
        // creature starting with 100 health.
        CreatureAgent* agent = nullptr;
        engine->Build([&] {
            BoxCollider& box = Box(name, at);
            agent = &box.GameObject().AddComponent<CreatureAgent>();
        });
        return *agent;
    }
    // The player at the origin looking along +z, with the first-person attack.
    DamageAISystem& Attacker() {
        DamageAISystem* system = nullptr;
        engine->Build([&] {
            SceneObject& player = Make("Player");
            SceneObject& eye = Make("Eye", &player.GetTransform());
            // Raises the camera to y = 0.5, the height of the creatures' centres, so its view
            // along +z runs straight into them.
            eye.GetTransform().SetLocalPosition({0, 0.5f, 0});
            Camera& camera = eye.AddComponent<Camera>();
            system = &player.AddComponent<DamageAISystem>();
            system->PlayerCamera = &camera;
        });
        return *system;
    }

    // Must stay declared before the device: members are initialised in declaration order, and the
    // device is constructed from this reference.
    Input& input;
    VirtualInputDevice device;
};

TEST_F(PackageDamageTest, HeldPointerHitsAtMostOncePerSecondWithinReach) {
    struct Case {
        float distance;
        bool held;
        int hits;
    };
    // 3.5 s of frames: armed at 1, 2 and 3 s while held; nothing beyond reach or unheld.
    const Case cases[] = {{3, true, 3}, {3, false, 0}, {5.5f, true, 0}};
    for (const Case& c : cases) {
        CreatureAgent& beast = Beast({0, 0.5f, c.distance});
        DamageAISystem& attack = Attacker();
        if (c.held) device.PressMouseButton(0);
        // Drops earlier lines so that only this case's attack messages are counted.
        log.Clear();
        Frames(210);
        device.ReleaseMouseButton(0);
        Frames(1);
        size_t hits = 0;
        // rfind with position 0 tests whether the message starts with the attack text; each match
        // adds one.
        for (const auto& e : log.Entries()) hits += e.message.rfind(DamageAISystem::kAttackLog, 0) == 0;
        EXPECT_EQ(hits, static_cast<size_t>(c.hits)) << c.distance << " " << c.held;
        // A hit takes 5 to 10 health, so three hits cost between 15 and 30. With no hits both
        // bounds become 0 and the creature must be untouched.
        EXPECT_GE(100 - beast.Health(), 5 * c.hits);
        EXPECT_LE(100 - beast.Health(), 10 * c.hits);
        if (!c.held) {
            // The timer runs on while no hit resets it, so after 3.5 seconds it is past 3.
            EXPECT_GT(attack.m_Timer, 3);  // armed and waiting
        }
        EXPECT_EQ(beast.LastAttacker() != nullptr, c.hits > 0);
        // Removes both so that the next case has one creature in view and one attacker.
        engine->DestroyImmediate(&beast.GameObject());
        engine->DestroyImmediate(&attack.GameObject());
    }
}

TEST_F(PackageDamageTest, TheUpperEndOfTheRangeIsDealt) {
    CreatureAgent& beast = Beast({0, 0.5f, 2});
    DamageAISystem& attack = Attacker();
    // With both ends at 10 the damage has to be exactly 10, so a roll that failed to handle the
    // upper end would show.
    attack.DamageAmountMin = 10;
    attack.DamageAmountMax = 10;
    device.PressMouseButton(0);
    // Just over one second: enough for the first hit and far too short for a second.
    Frames(61);
    EXPECT_EQ(beast.Health(), 90);
    EXPECT_EQ(beast.LastAttackerType(), CreatureTargetType::Player);
    EXPECT_EQ(beast.LastAttacker(), &attack.GameObject());  // the root of the attacker
}

TEST_F(PackageDamageTest, AnArrowHurtsTheCreatureItStruckNotTheOneInView) {
    CreatureAgent& inView = Beast({0, 0.5f, 2}, "In View");
    CreatureAgent& struck = Beast({20, 0.5f, 20}, "Struck");
    attackinng_damage* hook = nullptr;
    engine->Build([&] { hook = &Make("Arrow").AddComponent<attackinng_damage>(); });
    // The collider is passed in directly, so the damage must go to its creature even though
    // another one stands nearer along +z.
    EXPECT_TRUE(hook->AttackTarget(*struck.GameObject().GetComponent<Collider>()));
    EXPECT_LE(struck.Health(), 95);
    EXPECT_GE(struck.Health(), 90);
    EXPECT_EQ(inView.Health(), 100);
    EXPECT_FALSE(hook->AttackTarget(Box("Rock", {5, 0, 5})));  // no creature: nothing
}

TEST_F(PackageDamageTest, PackageCreatureDiesOnceAndShowsItsBlows) {
    CombatTextDisplay* display = nullptr;
    engine->Build([&] { display = &Make("Combat Text").AddComponent<CombatTextDisplay>(); });
    CreatureAgent& beast = Beast({0, 0.5f, 2});
    // The first blow of 7 leaves 5, so the creature lives; the second would give -2, and health is
    // expected to stop at 0.
    beast.m_Health = 12;
    beast.m_CorpseTime = 2;
    SceneObject& hunter = Make("Hunter");
    hunter.GetTransform().SetPosition({0, 0.5f, -2});
    // The final true marks the displayed number with an exclamation mark.
    beast.TakeDamage(7, CreatureTargetType::Player, &hunter.GetTransform(), 400, true);
    ASSERT_EQ(display->Entries().size(), 1u);
    EXPECT_EQ(display->Entries()[0].text, "-7!");
    EXPECT_FALSE(beast.IsDead());
    beast.TakeDamage(7, CreatureTargetType::Player, &hunter.GetTransform(), 400, false);
    EXPECT_TRUE(beast.IsDead());
    EXPECT_EQ(beast.Health(), 0);
    // The collider is already off when the killing call returns, with no frame in between.
    EXPECT_FALSE(beast.GameObject().GetComponent<Collider>()->Enabled());
    beast.TakeDamage(7, CreatureTargetType::Player, &hunter.GetTransform(), 400, false);
    EXPECT_EQ(display->Entries().size(), 2u);  // the dead take no more blows
    // One second, half of the corpse time, so the body is still there to be measured.
    Frames(60);
    EXPECT_NEAR(Vector3::Angle(beast.GetTransform().Up(), Vector3::Up()), 90, 1);  // toppled
    Handle<SceneObject> body(&beast.GameObject());
    // Brings the total to 2.5 seconds, past the corpse time of 2; from here on only the handle may
    // be used, since the beast reference dangles.
    Frames(90);
    EXPECT_FALSE(body);
    EXPECT_TRUE(display->Entries().empty());  // the numbers faded
}

TEST_F(PackageDamageTest, ScriptedHitLandsOnThePlayerWhereverHeStands) {
    PlayerEventHandler* player = nullptr;
    damage_ai_player* hitter = nullptr;
    engine->Build([&] {
        SceneObject& p = Make("Player");
        p.SetTag("Player");
        // Forty units from the creature, which is given no reference to him: the hit has to find
        // the player by itself and ignore distance.
        p.GetTransform().SetPosition({0, 0, 40});
        player = &p.AddComponent<PlayerEventHandler>();
        p.AddComponent<EntityVitals>().m_Resistance = 0;
        SceneObject& c = Make("Cannibal");
        c.AddComponent<AIEventHandler>();
        hitter = &c.AddComponent<damage_ai_player>();
        hitter->DamageAmount = 15;
    });
    Frames(1);
    // The scripted event is sent by name, as an animation would send it, and true means the
    // component handled it. With resistance at 0 the full 15 comes off.
    EXPECT_TRUE(hitter->OnAnimationEvent("OnAnimationDamage", {}));
    EXPECT_EQ(player->Health.Get(), 85);
    EXPECT_TRUE(log.ContainsSubstring("DamageAmount: 15"));
}

TEST_F(PackageDamageTest, FireAreaBurnsOnlyWhileActive) {
    PlayerEventHandler* player = nullptr;
    DamageArea* area = nullptr;
    engine->Build([&] {
        BoxCollider& fire = Box("Fire", {0, 0, 0}, {4, 4, 4});
        // The player stands inside this volume from the start, so activation alone must begin the
        // burning, without a new entry.
        fire.SetTrigger(true);
        area = &fire.GameObject().AddComponent<DamageArea>();
        BoxCollider& body = Box("Player", {0, 0, 0});
        player = &body.GameObject().AddComponent<PlayerEventHandler>();
        body.GameObject().AddComponent<EntityVitals>().m_Resistance = 0;
        body.GameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    });
    // The same number of steps as the active run, to show that standing in an inactive area costs
    // nothing.
    Steps(50);
    EXPECT_EQ(player->Health.Get(), 100);
    area->SetActive(true);
    Steps(50);  // one second of steps
    // One second should cost between 3 and 5 health; the extra 0.01 on each side allows for
    // rounding over many small losses.
    EXPECT_LE(player->Health.Get(), 97.01f);
    EXPECT_GE(player->Health.Get(), 94.99f);
}

}  // namespace
}  // namespace cw::test
