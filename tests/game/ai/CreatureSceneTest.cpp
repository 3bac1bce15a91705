// Whole creatures on the real navigation mesh: a deer flees, a wolf chases and swings, a
// hungry boar walks to food and eats.

#include <gtest/gtest.h>

#include "engine/scene/Time.h"
#include "game/ai/HelpStrings.h"
#include "tests/game/ai/CreatureFixture.h"

namespace cw::test {
namespace {

TEST_F(CreatureTest, ADeerThatSeesThePlayerFleesAndEndsFartherAway) {
    Ground();
    // 4 m straight ahead of the deer, which faces +z, and so well inside its view radius of 8.
    SceneObject& player = Player({0, 1, 4});
    auto flee = std::make_shared<Flee>();
    flee->m_MinFleeDistance = 6;
    AIBrain& deer = Creature({0, 1, 0}, 0,
                             {{flee, std::make_shared<FindFood>(), std::make_shared<Eat>()},
                              {GoalWithRange(std::make_shared<AvoidPlayer>(), 0, 10),
                               GoalWithRange(std::make_shared<SatisfyHunger>(), 0, 5)},
                              GeneratedPatrol(),
                              8});
    // Measured before the first frame, so it is the 4 m of the set-up.
    const float start = Distance(deer, player);
    bool fled = false;
    for (float t = 0; t < 6; t += 0.05f) {
        Frames(1, 0.05f);
        // Latched, because the flight is over before the loop ends and the last frame would no
        // longer show it.
        fled = fled || (deer.CurrentAction() == &Running<Flee>(deer) && Running<Flee>(deer).IsActive());
    }
    EXPECT_TRUE(fled);
    EXPECT_EQ(deer.CurrentGoal() ? deer.CurrentGoal()->Name() : "none",
              "none");  // out of sight again: patrolling
    // More than 4 + 4 = 8 m, so the deer at least doubles its distance.
    EXPECT_GT(Distance(deer, player), start + 4);
    EXPECT_GT(Distance(deer, player), 8);  // beyond its view sphere
}

TEST_F(CreatureTest, AWolfReachesAttackDistanceOfAStandingPlayerAndSwings) {
    Ground();
    SceneObject& player = Player({8, 1, 0});
    AIBrain& wolf = Creature({-10, 1, 0}, 90,
                             {{std::make_shared<Chase>(), std::make_shared<Attack>()},
                              {GoalWithRange(std::make_shared<KillPlayer>(), 1, 20)},
                              GeneratedPatrol(),
                              22});
    float attackingAt = -1;
    for (float t = 0; t < 10 && attackingAt < 0; t += 0.05f) {
        Frames(1, 0.05f);
        if (wolf.CurrentAction() == &Running<Attack>(wolf) && Running<Attack>(wolf).IsActive())
            attackingAt = t;
    }
    ASSERT_GE(attackingAt, 0) << "distance " << Distance(wolf, player);
    EXPECT_LT(attackingAt, 6);  // 18 m at a run of 5 m/s, plus sighting and planning
    EXPECT_LT(Distance(wolf, player), 1.5f);
    // It brakes in time, even at 20 frames a second: it stands by the player, not in him.
    EXPECT_GT(Distance(wolf, player), 0.95f);
    EXPECT_EQ(Settings(wolf).Detection().LastChasedTarget.Get(), &player);
    EXPECT_EQ(wolf.CurrentGoal()->Name(), "KillPlayer");
    // It keeps swinging while the player stands there (one swing per 0.8 s).
    Frames(40, 0.05f);
    EXPECT_EQ(wolf.CurrentAction(), &Running<Attack>(wolf));
    EXPECT_GT(Running<Attack>(wolf).NextTimeCanAttack(), Time::Now());
}

TEST_F(CreatureTest, AHungryBoarWalksToFoodEatsAndIsFed) {
    Ground();
    SceneObject& food = Make("Food Spot");
    food.SetTag("Food");
    food.GetTransform().SetPosition({8, 1, 8});
    auto findFood = std::make_shared<FindFood>();
    // The walk goes to objects tagged "Food" instead of generated points, so the place of the meal
    // is known.
    findFood->m_UsePredefinedPoints = true;
    findFood->m_PointTag = "Food";
    auto eat = std::make_shared<Eat>();
    eat->m_EatTime = 1;
    CreatureSpec spec{{findFood, eat, std::make_shared<Chase>(), std::make_shared<Attack>()},
                      {GoalWithRange(std::make_shared<SatisfyHunger>(), 0, 8),
                       GoalWithRange(std::make_shared<KillPlayer>(), 1, 20)},
                      GeneratedPatrol()};
    // Hunger sets in after half a second, early enough for the walk and the meal to fit into the
    // loop.
    spec.hungerTime = 0.5f;
    AIBrain& boar = Creature({-6, 1, -6}, 0, std::move(spec));
    AIEntityVitals& vitals = Settings(boar).Vitals();
    bool wasHungry = false;
    // Stops at the first frame in which the boar is fed again, because with 0.5 s hunger would
    // soon return. The way is about 19.8 m, or 9.9 s at the walking speed of 2, so 15 s leaves
    // room.
    for (float t = 0; t < 15 && !(wasHungry && !vitals.IsHungry()); t += 0.05f) {
        Frames(1, 0.05f);
        wasHungry = wasHungry || vitals.IsHungry();
    }
    ASSERT_TRUE(wasHungry);
    EXPECT_FALSE(vitals.IsHungry());
    EXPECT_GT(vitals.LastTimeFed(), 1);
    EXPECT_LT(Vector3::Distance(boar.GetTransform().Position(), food.GetTransform().Position()), 1.5f);
    // Written when FindFood completed, and still set after the meal.
    EXPECT_EQ(boar.WorldState().Find(HelpStrings::AI::NEXT_TO_FOOD)->Text(), "True");
}

}  // namespace
}  // namespace cw::test
