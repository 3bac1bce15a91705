#include "game/ai/Planner.h"

#include "game/ai/Action.h"
#include "game/ai/Goal.h"

namespace cw {

bool Planner::Plan(const std::vector<std::shared_ptr<Goal>>& goals,
                   const std::vector<std::shared_ptr<Action>>& actions, AIBrain& brain, ActionQueue& plan,
                   Goal*& selectedGoal) {
    plan.Clear();
    selectedGoal = nullptr;
    m_Pool.clear();
    for (const auto& action : actions) m_Pool.push_back(action.get());
    m_GoalOrder.clear();
    for (const auto& goal : goals) m_GoalOrder.push_back(goal.get());
    SortByPriority(m_GoalOrder);

    for (Goal* goal : m_GoalOrder) {
        m_Related.clear();
        FindActionThatMatchesState(goal->GoalState(), m_Pool, m_Related);
        if (m_Related.empty()) continue;
        plan.Clear();
        for (auto it = m_Related.rbegin(); it != m_Related.rend(); ++it) plan.Enqueue(*it);
        if (plan.Peek()->CanActivate(brain)) {
            selectedGoal = goal;
            return true;
        }
    }
    return false;
}

void Planner::FindActionThatMatchesState(const StateData& state, std::vector<Action*>& pool,
                                         std::vector<Action*>& related) {
    for (size_t position = 0; position < pool.size(); ++position) {
        const Action* examined = pool[position];
        for (const StateData::Pair& wanted : state.Pairs())
            for (const StateData::Pair& effect : examined->Effects().Pairs()) {
                if (wanted.first != effect.first || !SameText(wanted.second, effect.second)) continue;
                // The action now at this position: the examined one, unless an earlier match
                // of the examined action took it (an action with several matching effects).
                // A search that emptied the pool up to here takes nothing more.
                if (position >= pool.size()) continue;
                related.push_back(pool[position]);
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(position));
                FindActionThatMatchesState(examined->Preconditions(), pool, related);
            }
    }
}

}  // namespace cw
