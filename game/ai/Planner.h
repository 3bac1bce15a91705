#pragma once
// Chains actions backwards from a goal's wanted fact: an action whose effect gives the fact,
// then one whose effect gives that action's precondition, and so on, into a queue that runs
// the last one found first. Goals are tried by priority, highest first; the first goal whose
// plan head can activate is chosen. There is no cost, depth limit or cycle check: every
// match takes an action out of the pool, so a search ends after as many matches as there
// are actions.
//
// The planner keeps no state between plans, only its scratch lists, whose storage is reused
// so that planning allocates nothing once warm.

#include <memory>
#include <vector>

#include "game/ai/ActionQueue.h"

namespace cw {

class Action;
class AIBrain;
class Goal;
class StateData;

class Planner {
public:
    /// Plans for `goals` (tried by priority, highest first, equal ones in list order) with
    /// `actions`. Writes the plan and the chosen goal in place; true when a plan's head can
    /// activate. On failure the plan holds the last goal's actions that had any (or nothing)
    /// and the goal is none. Actions taken for one goal are not offered to later ones.
    bool Plan(const std::vector<std::shared_ptr<Goal>>& goals,
              const std::vector<std::shared_ptr<Action>>& actions, AIBrain& brain, ActionQueue& plan,
              Goal*& selectedGoal);

    /// Depth-first backward search: every action of `pool` with an effect that matches a
    /// fact of `state` is appended to `related` and removed from `pool`, followed by what
    /// its preconditions need.
    static void FindActionThatMatchesState(const StateData& state, std::vector<Action*>& pool,
                                           std::vector<Action*>& related);

    /// Sorts `goals` by priority, highest first, keeping the order of equal ones (without
    /// the temporary buffer std::stable_sort would allocate).
    template <class GoalPtr>
    static void SortByPriority(std::vector<GoalPtr>& goals);

private:
    std::vector<Action*> m_Pool;
    std::vector<Goal*> m_GoalOrder;
    std::vector<Action*> m_Related;
};

}  // namespace cw

#include "game/ai/Goal.h"

namespace cw {

template <class GoalPtr>
void Planner::SortByPriority(std::vector<GoalPtr>& goals) {
    // Insertion sort: stable, in place, and the fastest for the few goals a creature has.
    for (size_t i = 1; i < goals.size(); ++i) {
        GoalPtr moving = std::move(goals[i]);
        size_t j = i;
        for (; j > 0 && goals[j - 1]->Priority() < moving->Priority(); --j)
            goals[j] = std::move(goals[j - 1]);
        goals[j] = std::move(moving);
    }
}

}  // namespace cw
