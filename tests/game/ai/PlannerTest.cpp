/*
 * Calls the planner directly on a brain's running copies and checks the chosen goal and the order
 * of the queued actions. The brain gets one frame first, since start-up prepares the copies and
 * the goals' facts; then a test may switch off canActivate and ask for a plan. Goals are tried
 * from the highest priority down, and a plan counts as found when its first action can activate.
 * The last test checks the sorting alone, because ties between goals depend on it.
 */
#include <gtest/gtest.h>

#include "game/ai/Planner.h"
#include "tests/game/ai/StandardDomain.h"

namespace cw::test {
namespace {

class PlannerTest : public BrainFixture {
protected:
    // Plans with the brain's running copies (nothing runs: the test calls the planner itself).
    bool Plan(AIBrain& brain, std::vector<std::string>& names, std::string& goal) {
        // A fresh queue for the call, so what a failed plan leaves in it comes from this call
        // alone.
        ActionQueue plan;
        // Stays null when no goal is selected, which the tests read as "none".
        Goal* selected = nullptr;
        const bool ok = planner.Plan(brain.AvailableGoals(), brain.AvailableActions(), brain, plan, selected);
        names.clear();
        for (const Action* a : plan) names.push_back(a->Name());
        goal = selected ? selected->Name() : "none";
        return ok;
    }
    Planner planner;
};

// The search starts at the wanted fact and puts the action that provides it last, then looks for
// one that provides its precondition.
TEST_F(PlannerTest, ChainsBackwardsFromTheWantedFact) {
    struct Case {
        std::string fact;
        bool wanted;
        bool planned;
        std::vector<std::string> plan;
    };
    // For kDead = true, Attack gives the fact and Chase makes Attack possible, so the plan is
    // Chase, Attack. The value must match too: no action gives kDead = false, so that case has no
    // plan. kHungry = false is planned although the fact starts out as "False": the world state
    // does not make a goal count as already met.
    const Case cases[] = {
        {kDead, true, true, {"Chase", "Attack"}},
        {kHungry, false, true, {"FindFood", "Eat"}},
        {kSight, false, true, {"Flee"}},
        // A chain that ends in a precondition no action gives is planned all the same.
        {kNextToFood, true, true, {"FindFood"}},
        {kDead, false, false, {}},
    };
    for (const Case& c : cases) {
        AIBrain& brain =
            Creature(ScriptedStandardActions(), {std::make_shared<ScriptedGoal>("G", c.fact, c.wanted, 1)});
        Frames(1);  // start-up only: the goals' facts exist from here
        std::vector<std::string> names;
        std::string goal;
        EXPECT_EQ(Plan(brain, names, goal), c.planned) << c.fact;
        EXPECT_EQ(names, c.plan) << c.fact;
        EXPECT_EQ(goal, c.planned ? "G" : "none");
    }
}

TEST_F(PlannerTest, GoalsAreTriedByPriorityAndEqualOnesInListOrder) {
    struct Case {
        float hungerPriority, killPriority;
        std::string chosen;
    };
    // With 5 and 5 the list order decides for Hunger; 6 for Kill overrides the order.
    const Case cases[] = {{5, 5, "Hunger"}, {5, 6, "Kill"}, {6, 5, "Hunger"}};
    for (const Case& c : cases) {
        AIBrain& brain = Creature(ScriptedStandardActions(),
                                  {std::make_shared<ScriptedGoal>("Hunger", kHungry, false, c.hungerPriority),
                                   std::make_shared<ScriptedGoal>("Kill", kDead, true, c.killPriority)});
        Frames(1);
        std::vector<std::string> names;
        std::string goal;
        ASSERT_TRUE(Plan(brain, names, goal));
        EXPECT_EQ(goal, c.chosen) << c.hungerPriority << " " << c.killPriority;
    }
}

TEST_F(PlannerTest, AGoalWhoseHeadCannotActivateKeepsItsActionsFromLaterGoalsButDoesNotBlockThem) {
    // Kill and Kill2 want the same fact and therefore the same actions, while Eat needs different
    // ones.
    AIBrain& brain =
        Creature(ScriptedStandardActions(), {std::make_shared<ScriptedGoal>("Kill", kDead, true, 10),
                                             std::make_shared<ScriptedGoal>("Kill2", kDead, true, 8),
                                             std::make_shared<ScriptedGoal>("Eat", kHungry, false, 5)});
    Frames(1);
    Running(brain, "Chase").canActivate = false;
    // The first frame has already planned and asked Chase, so the test counts from here.
    const int before = Running(brain, "Chase").canActivateCalls;
    std::vector<std::string> names;
    std::string goal;
    ASSERT_TRUE(Plan(brain, names, goal));
    EXPECT_EQ(goal, "Eat");
    EXPECT_EQ(names, (std::vector<std::string>{"FindFood", "Eat"}));
    // Kill2 found no actions left (Kill took them), so Chase was asked once only.
    EXPECT_EQ(Running(brain, "Chase").canActivateCalls - before, 1);
}

// The return value and the goal tell of the failure; the queue does not, as it may still hold
// actions.
TEST_F(PlannerTest, AFailedPlanHoldsTheLastGoalThatHadActionsAndNoGoal) {
    // "Dead?" wants a value that no action gives. It is tried last and finds no actions, so it
    // leaves the queue of the goal before it in place.
    AIBrain& brain =
        Creature(ScriptedStandardActions(), {std::make_shared<ScriptedGoal>("Kill", kDead, true, 10),
                                             std::make_shared<ScriptedGoal>("Eat", kHungry, false, 5),
                                             std::make_shared<ScriptedGoal>("Dead?", kDead, false, 1)});
    Frames(1);
    // The heads of both plans are switched off, so every goal that finds actions fails at
    // activation.
    Running(brain, "Chase").canActivate = false;
    Running(brain, "FindFood").canActivate = false;
    std::vector<std::string> names;
    std::string goal;
    EXPECT_FALSE(Plan(brain, names, goal));
    EXPECT_EQ(names, (std::vector<std::string>{"FindFood", "Eat"}));
    EXPECT_EQ(goal, "none");
}

TEST_F(PlannerTest, SortingByPriorityIsStable) {
    std::vector<std::shared_ptr<Goal>> goals;
    const float priorities[] = {1, 3, 1, 3, 2, 1};
    for (int i = 0; i < 6; ++i)
        goals.push_back(std::make_shared<ScriptedGoal>(std::to_string(i), kDead, true, priorities[i]));
    Planner::SortByPriority(goals);
    std::string order;
    for (const auto& g : goals) order += g->Name();
    // Highest first: the two 3s (1, 3), the 2 (4), then the three 1s (0, 2, 5), with equal ones in
    // their original order.
    EXPECT_EQ(order, "134025");
}

}  // namespace
}  // namespace cw::test
