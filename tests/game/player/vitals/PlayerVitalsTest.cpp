/*
 * Checks the rules by which a player's vitals change: damage and healing, regeneration, thirst and
 * hunger, falls, stamina and worn defense. Tests act on the hub, through ChangeHealth, Land, Run,
 * Jump or Sleep, and read the result from the hub's values; the vitals component in between does
 * the work. Some effects come within the call, others need frames, stepped at 60 to the second. A
 * loss passes through defense, then the listeners, then a resistance of 0.1, so many expected
 * numbers carry a factor of 0.9. Pieces of a building share the health rules and also drop out of
 * the engine's update pass when they have nothing to do.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/vitals/PieceVitals.h"
#include "game/player/vitals/PlayerStats.h"
#include "game/player/vitals/PlayerVitals.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InventoryScene.h"

namespace cw {
namespace {

// A bare player hub with its vitals, nothing else.
class Vitals : public test::EngineFixture {
protected:
    Vitals() {
        engine->Build([&] {
            SceneObject& o = Make("Player");
            hub = &o.AddComponent<PlayerEventHandler>();
            vitals = &o.AddComponent<PlayerVitals>();
        });
        // The listener is a member, so it outlives this constructor. It hears the attempts that
        // were accepted, with the delta as defense left it.
        hub->ChangeHealth.AddListener(Attempt<HealthEventData>::Listener::Bind(onChange));
        Frames();
    }
    /// Seconds of frames at 60 per second.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }

    PlayerEventHandler* hub = nullptr;
    PlayerVitals* vitals = nullptr;
    std::vector<float> heard;  // deltas the attempt's listeners saw
    std::function<void(const HealthEventData&)> onChange = [this](const HealthEventData& d) {
        heard.push_back(d.Delta);
    };
};

struct HealthCase {
    const char* name;
    int defense;
    float health;
    float delta;
    bool accepted;
    float healthAfter;
    float listenersSee;
};

class HealthChange : public Vitals, public ::testing::WithParamInterface<HealthCase> {};

// An infinite loss kills whatever health is left; the result must be exactly 0 and not minus
// infinity.
constexpr float kInf = std::numeric_limits<float>::infinity();

// With defense 20 a hit of 30 becomes 30 * 0.8 = 24, which the listeners see, and then 24 * 0.9 =
// 21.6 off the health. Gains skip the resistance: 100 * 0.8 = 80 takes 10 to 90.
const HealthCase kHealthCases[] = {
    // Resistance 0.1 absorbs a tenth of a loss; listeners see the delta before resistance.
    {"HitWithoutDefense", 0, 100, -30, true, 73, -30},
    // Defense scales the event itself, gains as well as losses.
    {"HitWithDefense20", 20, 100, -30, true, 100 - 24 * 0.9f, -24},
    {"RestoreWithDefense20", 20, 10, 100, true, 90, 80},
    {"Defense100IsImmune", 100, 50, -30, true, 50, 0},
    // Defense beyond 100 is immunity too: a hit must not heal, food must not hurt.
    {"Defense150HitDoesNotHeal", 150, 50, -30, true, 50, 0},
    {"Defense150FoodDoesNotHurt", 150, 50, 20, true, 50, 0},
    {"DeadIsRefused", 0, 0, 50, false, 0, 0},
    {"FullRefusesHealing", 0, 100, 5, false, 100, 0},
    {"NearlyFullHealsToFull", 0, 99.5f, 5, true, 100, 5},
    {"CollapseKills", 0, 100, -kInf, true, 0, -kInf},
};

TEST_P(HealthChange, FollowsDefenseResistanceAndLimits) {
    const HealthCase& c = GetParam();
    hub->Defense.Set(c.defense);
    hub->Health.Set(c.health);
    // An attempt is refused when the entity is dead, or is full and would be healed. A hit that
    // defense brings down to 0 is still accepted and heard.
    EXPECT_EQ(hub->ChangeHealth.Try(HealthEventData(c.delta)), c.accepted);
    EXPECT_NEAR(hub->Health.Get(), c.healthAfter, 1e-4f);
    if (c.accepted) {
        ASSERT_EQ(heard.size(), 1u);
        // Infinity needs an exact comparison: the difference of two equal infinities is NaN, which
        // lies within no tolerance.
        if (std::isinf(c.listenersSee))
            EXPECT_EQ(heard[0], c.listenersSee);
        else
            EXPECT_NEAR(heard[0], c.listenersSee, 1e-4f);
    } else {
        EXPECT_TRUE(heard.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HealthChange, ::testing::ValuesIn(kHealthCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Vitals, RegenerationWaitsThePauseAfterDamageThenRunsAtItsSpeed) {
    // 50 * 0.9 = 45 is lost.
    hub->ChangeHealth.Try(HealthEventData(-50));  // 55 left
    Seconds(1.9f);
    EXPECT_NEAR(hub->Health.Get(), 55, 1e-4f);
    Seconds(1.1f);  // 1 s past the 2 s pause at 10 per second
    EXPECT_NEAR(hub->Health.Get(), 65, 0.4f);
    hub->ChangeHealth.Try(HealthEventData(-10));  // pauses again
    // Read after the second hit, which restarts the pause; the 1.5 s below stay inside its 2 s, so
    // the value must not move.
    const float after = hub->Health.Get();
    Seconds(1.5f);
    EXPECT_NEAR(hub->Health.Get(), after, 1e-4f);
}

struct DepletionCase {
    const char* name;
    float thirst;
    float hunger;
    float healthLost;  // over 10 s: damages just after 3, 6 and 9 s
};

class Depletion : public Vitals, public ::testing::WithParamInterface<DepletionCase> {};

// One blow is 3 before resistance and 2.7 after it. Two empty stats strike separately in each
// period, so three periods cost 6 * 2.7 = 16.2.
const DepletionCase kDepletionCases[] = {
    {"ThirstEmptyOnly", 0, 50, 3 * 2.7f},
    {"HungerEmptyOnly", 50, 0, 3 * 2.7f},
    {"BothEmptyDoubleTheLoss", 0, 0, 6 * 2.7f},
    {"NeitherEmpty", 50, 50, 0},
};

TEST_P(Depletion, AnEmptyStatHurtsEveryPeriodAndTheOtherKeepsFalling) {
    const DepletionCase& c = GetParam();
    // Blows come 3 s apart and the pause lasts 2 s, so regeneration would have a second to restore
    // 10, more than the 2.7 lost.
    vitals->m_HealthRegeneration.m_Enabled = false;
    hub->Thirst.Set(c.thirst);
    hub->Hunger.Set(c.hunger);
    Seconds(10);
    EXPECT_NEAR(hub->Health.Get(), 100 - c.healthLost, 1e-3f);
    // A stat falls by 1 a second, so 50 ends at 40. An empty one stays at 0 and does not go
    // negative.
    EXPECT_NEAR(hub->Thirst.Get(), c.thirst == 0 ? 0 : c.thirst - 10, 0.05f);
    EXPECT_NEAR(hub->Hunger.Get(), c.hunger == 0 ? 0 : c.hunger - 10, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Depletion, ::testing::ValuesIn(kDepletionCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Vitals, FoodAbove100IsClampedTheNextFrame) {
    hub->Hunger.Set(130);
    Frames();
    EXPECT_LE(hub->Hunger.Get(), 100);
    // The same frame may also take its share of hunger, 1/60, so the value can be a little under
    // 100.
    EXPECT_GT(hub->Hunger.Get(), 99.9f);
}

struct FallCase {
    const char* name;
    float landSpeed;
    float healthAfter;
};

class FallDamage : public Vitals, public ::testing::WithParamInterface<FallCase> {};

// The loss is 100 * speed / 15, less a tenth for resistance: 4 m/s costs 26.7 * 0.9 = 24, and 15
// m/s costs 90, which leaves 10. The minimum of 4 is itself harmful; just below it nothing is
// lost.
const FallCase kFallCases[] = {
    {"BelowTheMinimum", 3.99f, 100},
    {"AtTheMinimum", 4, 100 - 100 * 4 / 15.0f * 0.9f},
    {"AtTheMaximum", 15, 10},
    {"BeyondTheMaximumKills", 20, 0},
};

TEST_P(FallDamage, LandingSpeedMapsToHealthLoss) {
    hub->Land.Send(GetParam().landSpeed);
    EXPECT_NEAR(hub->Health.Get(), GetParam().healthAfter, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, FallDamage, ::testing::ValuesIn(kFallCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Vitals, RunningDrainsStaminaAndRegenerationStartsThePauseAfter) {
    hub->Stamina.Set(10);
    ASSERT_TRUE(hub->Run.TryStart());
    // This rounds to 21 frames, one more than the 20 in a third of a second, which is enough to
    // use up 10 at 30 a second.
    Seconds(1.0f / 3 + 0.02f);
    EXPECT_EQ(hub->Stamina.Get(), 0);
    hub->Run.ForceStop();
    EXPECT_FALSE(hub->Run.TryStart());  // nothing left to run on
    Seconds(1.9f);
    EXPECT_EQ(hub->Stamina.Get(), 0);
    // Now 3 s have passed since the run: 2 s of pause and 1 s at 10 a second.
    Seconds(1.1f);
    EXPECT_NEAR(hub->Stamina.Get(), 10, 1.5f);
}

TEST_F(Vitals, AJumpCostsItsStaminaAndWakingRestoresHealthScaledByDefense) {
    vitals->m_StaminaRegeneration.m_Enabled = false;
    hub->Stamina.Set(15);
    hub->Jump.ForceStart();
    // The cost is taken as the jump starts, without a frame, and an empty stamina then refuses a
    // run.
    EXPECT_EQ(hub->Stamina.Get(), 0);
    EXPECT_FALSE(hub->Run.TryStart());

    hub->Defense.Set(20);
    hub->Health.Set(10);
    // Ending the sleep gives the health back: 100 scaled by defense 20 is 80, and 10 + 80 = 90.
    hub->Sleep.ForceStart();
    hub->Sleep.ForceStop();
    EXPECT_NEAR(hub->Health.Get(), 90, 1e-4f);
}

TEST_F(Vitals, APieceHasTheGenericRulesWithoutDefense) {
    PieceVitals* piece = nullptr;
    EntityEventHandler* pieceHub = nullptr;
    engine->Build([&] {
        SceneObject& o = Make("Wall");
        pieceHub = &o.AddComponent<EntityEventHandler>();
        piece = &o.AddComponent<PieceVitals>();
    });
    Frames();
    ASSERT_NE(piece, nullptr);
    pieceHub->ChangeHealth.Try(HealthEventData(-50));
    EXPECT_NEAR(pieceHub->Health.Get(), 55, 1e-4f);
    // For a player this speed would cost 90; the piece must keep its 55.
    pieceHub->Land.Send(15.0f);  // pieces do not fall
    EXPECT_NEAR(pieceHub->Health.Get(), 55, 1e-4f);
}

TEST_F(Vitals, WholeOrDeadPiecesLeaveTheUpdatePassAndAHitBringsRegenerationBack) {
    constexpr int kPieces = 50;
    std::vector<EntityEventHandler*> hubs;
    // Taken before the pieces exist, so it counts what the fixture's own player keeps in the pass,
    // and the later checks compare against it.
    const size_t before = engine->UpdateListCount();
    engine->Build([&] {
        for (int i = 0; i < kPieces; ++i) {
            SceneObject& o = Make("Wall");
            hubs.push_back(&o.AddComponent<EntityEventHandler>());
            o.AddComponent<PieceVitals>();
        }
    });
    // The pieces may update at first; within two frames they have found themselves whole and left.
    Frames(2);
    EXPECT_EQ(engine->UpdateListCount(), before);  // all whole: none updates

    // A hit: back in the pass, but nothing regenerates during the pause (2 s).
    EntityEventHandler& hit = *hubs[3];
    hit.ChangeHealth.Try(HealthEventData(-50));
    EXPECT_NEAR(hit.Health.Get(), 55, 1e-4f);
    Frames();
    EXPECT_EQ(engine->UpdateListCount(), before + 1);
    // With the frame before, this is just over 1.8 s since the hit, still inside the pause.
    Seconds(1.8f);
    EXPECT_NEAR(hit.Health.Get(), 55, 1e-4f);
    // Then 10 a second up to full, and out of the pass again.
    Seconds(0.5f);
    // About 2.3 s after the hit, some 0.3 s of regeneration has added around 3 to the 55.
    EXPECT_GT(hit.Health.Get(), 55);
    EXPECT_LT(hit.Health.Get(), 60);
    // The missing 45 take 4.5 s from the end of the pause, and this reaches past that. The value
    // must stop at exactly 100 for the piece to count as whole.
    Seconds(4.5f);
    EXPECT_EQ(hit.Health.Get(), 100);
    Frames();
    EXPECT_EQ(engine->UpdateListCount(), before);

    // Dead: out of the pass; a health set from outside (a revival) brings it back.
    EntityEventHandler& dead = *hubs[7];
    dead.ChangeHealth.Try(HealthEventData(-kInf));
    EXPECT_EQ(dead.Health.Get(), 0);
    Frames(2);
    EXPECT_EQ(engine->UpdateListCount(), before);
    dead.Health.Set(40);
    // At 10 a second this brings 40 to about 70 at most, so the piece is still short of full and
    // must still be in the pass.
    Seconds(3);
    EXPECT_GT(dead.Health.Get(), 40);
    EXPECT_EQ(engine->UpdateListCount(), before + 1);
    // A second hit during regeneration pauses it again from then on.
    dead.ChangeHealth.Try(HealthEventData(-10));
    const float afterHit = dead.Health.Get();
    Seconds(1.5f);
    EXPECT_EQ(dead.Health.Get(), afterHit);
}

TEST(PlayerStatsDefense, SumsTheDefenseOfEveryWornItem) {
    auto database = test::InventoryItems::MakeDatabase();
    std::vector<ItemHolderPtr> holders;
    for (int i = 0; i < 4; ++i) holders.push_back(std::make_shared<ItemHolder>());
    int added = 0;
    auto wear = [&](size_t place, int id) {
        ItemDataPtr item;
        // A failed assertion returns from this lambda and not from the test; it compiles here
        // because the lambda returns nothing.
        ASSERT_TRUE(database->FindItemById(id, item));
        holders[place]->TryAddItem(item, 1, added);
    };
    wear(0, test::InventoryItems::kHat);
    wear(2, test::InventoryItems::kBoots);
    wear(3, test::InventoryItems::kStoneAxe);  // no defense
    // Place 1 holds an empty holder and this last one no holder at all. Both must be passed over,
    // leaving the hat and the boots to make the 5.
    holders.push_back(nullptr);
    EXPECT_EQ(PlayerStats::SumDefense(holders), 5);
    EXPECT_EQ(PlayerStats::SumDefense({}), 0);
}

}  // namespace
}  // namespace cw
