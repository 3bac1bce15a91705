#pragma once
// A creature's brain: its own copies of the goals and actions it was given, the world state
// its senses write, and the plan it runs. Each frame it replans when the plan ran out or
// the most important goal changed, and otherwise runs the plan's head action: activating
// it, updating it, finishing it or dropping the plan when it can no longer run. When no
// goal can be planned, the fallback action runs instead.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/ai/Action.h"
#include "game/ai/ActionQueue.h"
#include "game/ai/Goal.h"
#include "game/ai/Planner.h"
#include "game/ai/StateData.h"
#include "game/core/AIBehaviour.h"

namespace cw {

class AISettings;

class AIBrain : public AIBehaviour {
public:
    /// Logged at start-up when the brain was given no actions (or no goals); it then stays idle.
    static std::string NoActionsError(std::string_view objectName);
    static std::string NoGoalsError(std::string_view objectName);

    // Authored (templates; replaced by the brain's own clones when it starts).
    std::vector<std::shared_ptr<Action>> m_AvailableActions;
    std::vector<std::shared_ptr<Goal>> m_AvailableGoals;
    std::shared_ptr<Action> m_Fallback;
    float m_MinPlanInterval = 0;
    float m_MinGoalPriorityCheckInterval = 0;

    /// Makes the clones, the planner, the world state, and starts every action and goal.
    void Start() override;
    /// Replans when needed, then runs the head of the plan.
    void Update() override;

    /// True when the top goal changed at a priority check (which then deactivates the head).
    bool IsReplanNeededBecauseOfGoals();
    /// Plans anew; the fallback runs when no goal can be planned.
    void Replan();
    /// Puts the fallback alone in the queue and activates it, unless it already heads it.
    void FallBack();
    /// A world state of the five facts, all false.
    void CreateNewWorldState();
    /// Starts every action, goal and the fallback; reports a brain with no actions or goals.
    void InitializeData();

    const std::vector<std::shared_ptr<Action>>& AvailableActions() const { return m_AvailableActions; }
    const std::vector<std::shared_ptr<Goal>>& AvailableGoals() const { return m_AvailableGoals; }
    Action* Fallback() const { return m_Fallback.get(); }
    const ActionQueue& GetActionQueue() const { return m_ActionQueue; }
    Goal* CurrentGoal() const { return m_CurrentGoal; }
    StateData& WorldState() { return m_WorldState; }
    const StateData& WorldState() const { return m_WorldState; }
    /// The settings component on the same object (found at start-up), or null.
    AISettings* Settings() const;
    /// The action running now (the queue's head), or null.
    Action* CurrentAction() const { return m_ActionQueue.Empty() ? nullptr : m_ActionQueue.Peek(); }
    /// False when start-up found no actions, no goals or no settings: the brain does nothing.
    bool IsReady() const { return m_Ready; }

private:
    ActionQueue m_ActionQueue;
    Planner m_Planner;
    Goal* m_CurrentGoal = nullptr;
    StateData m_WorldState;
    Handle<AISettings> m_Settings;
    float m_LastPlanTime = 0;
    float m_LastGoalPriorityCheckTime = 0;
    bool m_Ready = false;
};

}  // namespace cw
