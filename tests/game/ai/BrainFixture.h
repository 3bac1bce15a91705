#pragma once
// Creatures whose brains run scripted actions and goals: each action's facts, priority,
// interruptibility, repeat type and answers are set by the test, and it counts the calls it
// gets. The brain works on clones, so tests reach the running copies through the brain.

#include <memory>
#include <string>
#include <vector>

#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/Action.h"
#include "game/ai/Goal.h"
#include "game/core/AIEventHandler.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {

class ScriptedAction : public ActionOf<ScriptedAction> {
public:
    ScriptedAction(std::string name, int priority, StateData preconditions, StateData effects,
                   bool interruptable = false, ET::ActionRepeatType repeat = ET::ActionRepeatType::Single)
        : ActionOf(std::move(name)) {
        m_Priority = priority;
        m_IsInterruptable = interruptable;
        m_RepeatType = repeat;
        m_Preconditions = std::move(preconditions);
        m_Effects = std::move(effects);
    }

    void OnStart(AIBrain&) override { ++starts; }
    void OnUpdate(AIBrain&) override { ++updates; }
    bool CanActivate(AIBrain&) override {
        ++canActivateCalls;
        return canActivate;
    }
    bool StillValid(AIBrain&) override { return stillValid; }
    void Activate(AIBrain&) override { ++activations; }
    void OnDeactivation(AIBrain&) override { ++deactivations; }
    bool IsDone(AIBrain&) override { return done; }

    bool canActivate = true, stillValid = true, done = false;
    int starts = 0, updates = 0, canActivateCalls = 0, activations = 0, deactivations = 0;
};

class ScriptedGoal : public GoalOf<ScriptedGoal> {
public:
    ScriptedGoal(std::string name, std::string fact, bool wanted, float priority)
        : GoalOf(std::move(name)), m_Fact(std::move(fact)), m_Wanted(wanted) {
        m_Priority = priority;
    }
    void OnStart() override { m_GoalState.Add(m_Fact, m_Wanted); }
    void RecalculatePriority(AIBrain&) override { m_Priority = nextPriority; }
    void SetPriority(float p) { m_Priority = nextPriority = p; }

    float nextPriority = 0;

private:
    std::string m_Fact;
    bool m_Wanted;
};

/// One fact, for building preconditions and effects.
inline StateData Fact(const std::string& key, bool value) {
    StateData s;
    s.Add(key, value);
    return s;
}

class BrainFixture : public EngineFixture {
protected:
    /// A creature with a hub, settings and a brain given `actions`, `goals` and `fallback`.
    AIBrain& Creature(std::vector<std::shared_ptr<Action>> actions, std::vector<std::shared_ptr<Goal>> goals,
                      std::shared_ptr<Action> fallback = nullptr, float planInterval = 0.5f,
                      float goalInterval = 0.5f, const char* name = "Creature") {
        SceneObject* made = nullptr;
        engine->Build([&] {
            SceneObject& o = Make(name);
            o.AddComponent<AIEventHandler>();
            o.AddComponent<AISettings>().m_Vitals.m_HungerRegenerationTime =
                1e6f;  // no hunger unless a test says
            AIBrain& brain = o.AddComponent<AIBrain>();
            brain.m_AvailableActions = std::move(actions);
            brain.m_AvailableGoals = std::move(goals);
            brain.m_Fallback = std::move(fallback);
            brain.m_MinPlanInterval = planInterval;
            brain.m_MinGoalPriorityCheckInterval = goalInterval;
            made = &o;
        });
        return *made->GetComponent<AIBrain>();
    }
    /// The brain's running copy of the action named `name`.
    static ScriptedAction& Running(const AIBrain& brain, const std::string& name) {
        for (const auto& a : brain.AvailableActions())
            if (a->Name() == name) return dynamic_cast<ScriptedAction&>(*a);
        return dynamic_cast<ScriptedAction&>(*brain.Fallback());
    }
    static ScriptedGoal& RunningGoal(const AIBrain& brain, const std::string& name) {
        for (const auto& g : brain.AvailableGoals())
            if (g->Name() == name) return dynamic_cast<ScriptedGoal&>(*g);
        throw std::runtime_error("no goal " + name);
    }
    /// The names of the queued actions, head first.
    static std::vector<std::string> QueueNames(const AIBrain& brain) {
        std::vector<std::string> names;
        for (const Action* a : brain.GetActionQueue()) names.push_back(a->Name());
        return names;
    }
};

}  // namespace cw::test
