/*
 * Steps an AIBrain frame by frame with scripted actions and goals and checks what it plans, which
 * calls reach its actions and when a goal change or the fallback takes over. Creature() receives
 * templates; after the first frame Running() and RunningGoal() give access to the brain's own
 * copies. Tests steer these copies between frames through fields such as canActivate, stillValid,
 * done and nextPriority, and read the counters they keep. The order of frames matters: the first
 * starts up and plans, the second activates the head, the third updates it.
 */
#include <gtest/gtest.h>

#include "engine/core/LogEntry.h"
#include "game/ai/KillPlayer.h"
#include "tests/game/ai/StandardDomain.h"

namespace cw::test {
namespace {

class BrainTest : public BrainFixture {
protected:
    // A new scripted fallback with priority 0 and with neither preconditions nor effects, so no
    // chain of actions can ask for it. It is repetitive, so completing it would write nothing into
    // the world state.
    std::shared_ptr<ScriptedAction> Patrol() {
        return std::make_shared<ScriptedAction>("Patrol", 0, StateData(), StateData(), true,
                                                ET::ActionRepeatType::Repetitive);
    }
};

// No action here gives kDead, so the goal stays without a plan and the test can look at start-up
// alone: what is copied, what is started and what the world state holds.
TEST_F(BrainTest, StartsOwnCopiesWithAWorldStateOfFiveFalseFacts) {
    auto chase = std::make_shared<ScriptedAction>("Chase", 1, Fact(kSight, true), Fact(kCanAttack, true));
    chase->SetIsActive(true);
    auto fallback = Patrol();
    AIBrain& brain = Creature({chase}, {std::make_shared<ScriptedGoal>("Kill", kDead, true, 1)}, fallback);
    Frames(1);
    // The lookup comes after the first frame because the copies are made at start-up; before it
    // the same call would return the template.
    ScriptedAction& copy = Running(brain, "Chase");
    EXPECT_NE(&copy, chase.get());
    EXPECT_NE(brain.Fallback(), fallback.get());
    EXPECT_EQ(chase->starts, 0);  // the template is left alone
    EXPECT_EQ(copy.starts, 1);
    // The fallback's copy is started like the available actions, even though it is held apart from
    // their list.
    EXPECT_EQ(dynamic_cast<ScriptedAction*>(brain.Fallback())->starts, 1);
    EXPECT_EQ(RunningGoal(brain, "Kill").GoalState().Count(), 1u);

    std::vector<std::string> facts;
    for (const auto& [key, value] : brain.WorldState().Pairs()) {
        facts.push_back(key);
        EXPECT_EQ(value.Text(), "False");
    }
    // Comparing vectors checks the order too, so this fixes both which five facts exist and the
    // order in which Pairs() yields them.
    EXPECT_EQ(facts, (std::vector<std::string>{kDead, kCanAttack, kSight, kNextToFood, kHungry}));
}

// A brain without actions or goals reports it once and then never plans or acts, not even
// its fallback.
TEST_F(BrainTest, WithoutActionsOrGoalsItReportsOnceAndStaysIdle) {
    // The message names the entity, so the expected text depends on the name "Wolf" passed to
    // Creature() below.
    struct Case {
        bool actions, goals;
        std::string error;
    };
    // When both lists are empty the error about actions is expected alone: the actions are looked
    // at first and the missing goals are not reported as well.
    const Case cases[] = {{false, true, "No actions set for Wolf entity"},
                          {true, false, "No goals set for Wolf entity"},
                          {false, false, "No actions set for Wolf entity"}};
    for (const Case& c : cases) {
        // The cases share one log, so it is emptied first; otherwise the count of one error would
        // fail from the second case on.
        log.Clear();
        std::vector<std::shared_ptr<Action>> actions;
        if (c.actions) actions = ScriptedStandardActions();
        std::vector<std::shared_ptr<Goal>> goals;
        if (c.goals) goals.push_back(std::make_shared<ScriptedGoal>("Kill", kDead, true, 1));
        AIBrain& brain = Creature(actions, goals, Patrol(), 0.5f, 0.5f, "Wolf");
        // The run is long so that a report repeated per frame would push the error count above
        // one.
        Frames(120);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error)) << c.error;
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        auto& fallback = dynamic_cast<ScriptedAction&>(*brain.Fallback());
        EXPECT_EQ(fallback.activations, 0);
        EXPECT_FALSE(fallback.IsActive());
        EXPECT_TRUE(brain.GetActionQueue().Empty());
        EXPECT_FALSE(brain.IsReady());
    }
}

// Planning, activating and updating take a frame each, so an action gets its first update on the
// third frame of a fresh brain.
TEST_F(BrainTest, PlansOnOneFrameAndActivatesTheHeadOnTheNext) {
    AIBrain& brain =
        Creature(ScriptedStandardActions(), {std::make_shared<ScriptedGoal>("Kill", kDead, true, 1)});
    Frames(1);
    // The queue is in order of execution: Chase makes the attack possible, so it stands before
    // Attack although the goal asks for Attack's effect.
    EXPECT_EQ(QueueNames(brain), (std::vector<std::string>{"Chase", "Attack"}));
    EXPECT_EQ(brain.CurrentGoal()->Name(), "Kill");
    EXPECT_EQ(Running(brain, "Chase").activations, 0);
    Frames(1);
    EXPECT_EQ(Running(brain, "Chase").activations, 1);
    EXPECT_TRUE(Running(brain, "Chase").IsActive());
    // The frame that activates the head does not update it as well.
    EXPECT_EQ(Running(brain, "Chase").updates, 0);
    Frames(1);
    EXPECT_EQ(Running(brain, "Chase").updates, 1);
}

// An action's repeat type decides whether its effects reach the world state on completion. The
// same set-up runs once with each type, and only the expected value of kNextToFood differs.
TEST_F(BrainTest, CompletingASingleActionWritesItsEffectsARepetitiveOneNothing) {
    for (ET::ActionRepeatType repeat : {ET::ActionRepeatType::Single, ET::ActionRepeatType::Repetitive}) {
        auto eat = std::make_shared<ScriptedAction>("FindFood", 8, StateData(), Fact(kNextToFood, true), true,
                                                    repeat);
        // Extra serves the goal with priority 0 while FindFood serves the one with priority 1, so
        // Extra is available but is not run in the frames stepped here.
        auto extra =
            std::make_shared<ScriptedAction>("Extra", 8, StateData(), Fact("Extra Fact", true), true, repeat);
        AIBrain& brain = Creature({eat, extra}, {std::make_shared<ScriptedGoal>("Food", kNextToFood, true, 1),
                                                 std::make_shared<ScriptedGoal>("X", "Extra Fact", true, 0)});
        Frames(2);  // planned, then activated
        // The scripted action reports completion from here on; the brain notices it in the next
        // frame.
        Running(brain, "FindFood").done = true;
        Frames(1);
        EXPECT_FALSE(Running(brain, "FindFood").IsActive());
        // Finishing the last action leaves the queue empty for the rest of that frame; a new plan
        // is not made at once.
        EXPECT_TRUE(brain.GetActionQueue().Empty());
        const bool single = repeat == ET::ActionRepeatType::Single;
        // For Single the effect is written, giving "True"; for Repetitive the start value "False"
        // remains.
        EXPECT_EQ(brain.WorldState().Find(kNextToFood)->Text(), single ? "True" : "False");
        // "Extra Fact" is not one of the five start facts. An effect or goal that merely mentions
        // a fact does not add it to the world state.
        EXPECT_EQ(brain.WorldState().Find("Extra Fact"), nullptr);
    }
}

// An interruption needs everything at once: an interruptable head, a next action of strictly
// higher priority that can activate, and a plan older than the plan interval. Each failing case
// breaks one of these.
TEST_F(BrainTest, TheHeadIsInterruptedOnlyByAStrictlyHigherNextThatCanActivate) {
    struct Case {
        const char* what;
        int headPriority;
        bool headInterruptable;
        int nextPriority;
        bool nextCanActivate;
        float waitAfterPlan;
        bool interrupted;
    };
    // With a plan interval of 0.5 s, a wait of 1 s reaches the check and 0.2 s does not.
    // Priorities 8 and 12 interrupt while 8 and 8 do not, which keeps a creature from skipping its
    // food search to eat.
    const Case cases[] = {
        {"equal priorities (food then eat)", 8, true, 8, true, 1, false},
        {"higher next", 8, true, 12, true, 1, true},
        {"head not interruptable", 8, false, 12, true, 1, false},
        {"next cannot activate", 8, true, 12, false, 1, false},
        {"within the plan interval", 8, true, 12, true, 0.2f, false},
    };
    for (const Case& c : cases) {
        // Head gives "Near", which Next needs, so the plan for "Done" is Head followed by Next
        // whatever their priorities are.
        auto head = std::make_shared<ScriptedAction>("Head", c.headPriority, StateData(), Fact("Near", true),
                                                     c.headInterruptable);
        auto next =
            std::make_shared<ScriptedAction>("Next", c.nextPriority, Fact("Near", true), Fact("Done", true));
        // The goal check interval of 100 s keeps priority checks out of the short run, so a
        // changed queue can only come from the interruption.
        AIBrain& brain = Creature({head, next}, {std::make_shared<ScriptedGoal>("G", "Done", true, 1)},
                                  nullptr, 0.5f, 100);
        Frames(2);  // planned at t = 0, head active
        ScriptedAction& h = Running(brain, "Head");
        ScriptedAction& n = Running(brain, "Next");
        // Set after planning, so the plan still contains Next and just the answer at the later
        // check changes.
        n.canActivate = c.nextCanActivate;
        const int asked = n.canActivateCalls;
        ASSERT_TRUE(h.IsActive());
        // Four equal steps: 0.25 s each for a wait of 1 s, 0.05 s each for a wait of 0.2 s.
        engine->StepSeconds(c.waitAfterPlan, c.waitAfterPlan / 4);
        if (!c.interrupted) {
            EXPECT_EQ(QueueNames(brain).front(), "Head") << c.what;
            continue;
        }
        // The queue has lost its head and kept the rest, so Next goes on under the same plan
        // without a replan.
        EXPECT_EQ(QueueNames(brain), (std::vector<std::string>{"Next"})) << c.what;
        EXPECT_EQ(n.activations, 1) << c.what;
        EXPECT_TRUE(h.IsActive()) << c.what;  // dropped without any call
        EXPECT_EQ(h.deactivations, 0) << c.what;
        EXPECT_GT(n.canActivateCalls, asked);
    }
}

// The question is put before the priorities are compared, so CanActivate also runs for a next
// action that could not win. Work done inside it is paid for at these checks too.
TEST_F(BrainTest, TheNextActionIsAskedWhetherItCanActivateEvenWhenItsPriorityIsLower) {
    auto head = std::make_shared<ScriptedAction>("Head", 8, StateData(), Fact("Near", true), true);
    auto next = std::make_shared<ScriptedAction>("Next", 1, Fact("Near", true), Fact("Done", true));
    // The plan interval is 0.1 s, shorter than the steps used below, so no step falls inside it.
    AIBrain& brain =
        Creature({head, next}, {std::make_shared<ScriptedGoal>("G", "Done", true, 1)}, nullptr, 0.1f, 100);
    Frames(2);
    const int asked = Running(brain, "Next").canActivateCalls;
    engine->StepSeconds(0.5f, 0.25f);
    // 0.5 s in steps of 0.25 s makes two frames, both past the 0.1 s interval, hence two more
    // questions. The priorities 1 and 8 then leave Head in front.
    EXPECT_EQ(Running(brain, "Next").canActivateCalls, asked + 2);
    EXPECT_EQ(QueueNames(brain).front(), "Head");
}

// An active head is tested with StillValid, a waiting one with CanActivate. A failure of either
// empties the whole queue, including the actions behind the head.
TEST_F(BrainTest, AnInvalidActiveHeadOrAWaitingHeadThatCannotActivateDropsThePlan) {
    for (bool active : {true, false}) {
        AIBrain& brain =
            Creature(ScriptedStandardActions(), {std::make_shared<ScriptedGoal>("Kill", kDead, true, 1)});
        // Two frames leave Chase active; one frame leaves it planned but still waiting.
        Frames(active ? 2 : 1);
        ScriptedAction& chase = Running(brain, "Chase");
        if (active)
            chase.stillValid = false;
        else
            chase.canActivate = false;
        Frames(1);
        EXPECT_TRUE(brain.GetActionQueue().Empty());
        EXPECT_FALSE(chase.IsActive());
        // The validity check comes before the update, so an action that has become invalid gets no
        // further update.
        EXPECT_EQ(chase.updates, 0);
        // Both answers are restored, since a Chase that cannot activate would make the next plan
        // fail as well.
        chase.stillValid = chase.canActivate = true;
        Frames(1);  // replans
        EXPECT_EQ(QueueNames(brain), (std::vector<std::string>{"Chase", "Attack"}));
    }
}

// A goal change differs from an interruption: the running head gets its Deactivate call, and the
// new plan starts in the same frame.
TEST_F(BrainTest, ANewTopGoalAtAPriorityCheckDeactivatesTheHeadAndReplansAtOnce) {
    AIBrain& brain = Creature(ScriptedStandardActions(),
                              {std::make_shared<ScriptedGoal>("Kill", kDead, true, 5),
                               std::make_shared<ScriptedGoal>("Eat", kHungry, false, 5)},
                              nullptr, 0.5f, 0.5f);
    ScriptedGoal* kill = nullptr;
    Frames(2);
    kill = &RunningGoal(brain, "Kill");
    // nextPriority is what the scripted goal takes as its priority at the next check, which is how
    // a test changes the ranking while the brain runs.
    kill->nextPriority = 5;
    RunningGoal(brain, "Eat").nextPriority = 5;
    // Equal priorities keep the list order: no change at the check.
    engine->StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(brain.CurrentGoal()->Name(), "Kill");
    EXPECT_EQ(Running(brain, "Chase").deactivations, 0);

    // 6 against 5 puts Eat on top at the next check, and 0.6 s is enough to pass the 0.5 s
    // interval.
    RunningGoal(brain, "Eat").nextPriority = 6;
    engine->StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(brain.CurrentGoal()->Name(), "Eat");
    EXPECT_EQ(Running(brain, "Chase").deactivations, 1);
    // The check sorts the brain's goal list itself, so positions in AvailableGoals() change during
    // a run.
    EXPECT_EQ(brain.AvailableGoals().front()->Name(), "Eat");
    EXPECT_TRUE(Running(brain, "FindFood").IsActive());  // the new head ran in the same frame
}

// Until the first check the start priority counts and m_PriorityRange has no say, so KillPlayer is
// chosen first even when its range lies below the other goals.
TEST_F(BrainTest, KillPlayersStartPriorityOfTenHoldsUntilTheFirstPriorityCheck) {
    auto kill = std::make_shared<KillPlayer>();
    kill->m_PriorityRange = {1, 2};  // both below the other goal's
    AIBrain& brain =
        Creature(ScriptedStandardActions(), {std::make_shared<ScriptedGoal>("Eat", kHungry, false, 5), kill},
                 nullptr, 0.5f, 0.5f);
    RunningGoal(brain, "Eat");  // (the goals exist before start-up too)
    Frames(1);
    // 10 beats Eat's 5 in the first plan, although the range would allow 2 at most.
    EXPECT_EQ(brain.CurrentGoal()->Name(), "KillPlayer");
    EXPECT_EQ(brain.CurrentGoal()->Priority(), 10);
    RunningGoal(brain, "Eat").nextPriority = 5;
    // Steps past the 0.5 s check, where KillPlayer drops from 10 to 1 and Eat with 5 takes the
    // lead.
    engine->StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(brain.CurrentGoal()->Name(), "Eat");
    EXPECT_EQ(brain.AvailableGoals().back()->Priority(), 1);  // no target tracked: x
}

TEST_F(BrainTest, TheFallbackRunsWhenNothingCanBePlannedAndIsReplacedByAPlan) {
    AIBrain& brain = Creature(ScriptedStandardActions(),
                              {std::make_shared<ScriptedGoal>("Kill", kDead, true, 1)}, Patrol(), 0.5f, 0.5f);
    // Before start-up the actions are templates; make Chase unable to start in the copies.
    Frames(1);
    Running(brain, "Chase").canActivate = false;
    auto& fallback = dynamic_cast<ScriptedAction&>(*brain.Fallback());
    const int deactivated = fallback.deactivations;  // each successful plan deactivates it
    // Called directly, so the outcome can be read at once. Chase heads the only goal's plan and
    // cannot start, so planning fails and the fallback is queued and activated within this call.
    brain.Replan();
    EXPECT_EQ(QueueNames(brain), (std::vector<std::string>{"Patrol"}));
    EXPECT_EQ(fallback.activations, 1);
    EXPECT_TRUE(fallback.IsActive());
    // The fallback runs without a goal, so code that reads CurrentGoal() has to expect null while
    // a creature patrols.
    EXPECT_EQ(brain.CurrentGoal(), nullptr);
    brain.FallBack();  // already at the head: nothing
    EXPECT_EQ(fallback.activations, 1);

    // Every priority check finds a goal other than none: deactivate, replan, reinstall.
    engine->StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(fallback.deactivations, deactivated + 1);
    EXPECT_EQ(fallback.activations, 2);
    // At least one, since the number of updates depends on how the frames fall around the check.
    EXPECT_GE(fallback.updates, 1);

    // The fallback does not notice this by itself; the next priority check leads to the replan
    // that brings Chase back.
    Running(brain, "Chase").canActivate = true;
    engine->StepSeconds(0.6f, 0.1f);
    EXPECT_EQ(QueueNames(brain).front(), "Chase");
    EXPECT_FALSE(fallback.IsActive());
    EXPECT_EQ(fallback.deactivations, deactivated + 3);  // two checks, then the successful replan
}

// Both brains get the very same shared pointers. The test then changes one field of each kind in
// the first brain and expects the second to be untouched, which fails as soon as a copy is
// shallow.
TEST_F(BrainTest, NoTwoBrainsShareARunTimeField) {
    auto actions = ScriptedStandardActions();
    std::vector<std::shared_ptr<Goal>> goals{std::make_shared<ScriptedGoal>("Kill", kDead, true, 1)};
    auto fallback = Patrol();
    AIBrain& a = Creature(actions, goals, fallback);
    AIBrain& b = Creature(actions, goals, fallback);
    // After two frames both Chase copies are active and have had no update, so one further frame
    // separates the brains clearly.
    Frames(2);
    Running(a, "Chase").stillValid = false;
    Running(a, "Attack").SetIsActive(true);
    RunningGoal(a, "Kill").SetPriority(99);
    StateData::OverrideValue(kNextToFood, true, a.WorldState());
    dynamic_cast<ScriptedAction&>(*a.Fallback()).canActivate = false;
    // In this frame the first brain drops its plan because Chase is invalid, while the second
    // gives its own Chase its first update.
    Frames(1);
    EXPECT_TRUE(a.GetActionQueue().Empty());
    EXPECT_EQ(QueueNames(b), (std::vector<std::string>{"Chase", "Attack"}));
    EXPECT_TRUE(Running(b, "Chase").stillValid);
    EXPECT_FALSE(Running(b, "Attack").IsActive());
    EXPECT_EQ(RunningGoal(b, "Kill").Priority(), 1);
    EXPECT_EQ(b.WorldState().Find(kNextToFood)->Text(), "False");
    EXPECT_TRUE(dynamic_cast<ScriptedAction&>(*b.Fallback()).canActivate);
    EXPECT_EQ(Running(b, "Chase").updates, 1);
    // Compares addresses rather than contents: equal preconditions would still be wrong if both
    // copies pointed at one object.
    EXPECT_NE(&Running(a, "Chase").Preconditions(), &Running(b, "Chase").Preconditions());
}

}  // namespace
}  // namespace cw::test
