/*
 * Runs a creature by advancing the head of an action queue one step per update. Start has to come
 * first: it clones the templates and prepares them, and the outcome decides whether Update does
 * anything. An empty queue is the shared signal: finishing the last action, losing validity or
 * failing to activate leaves it empty, and the next Update plans again.
 */
#include "game/ai/AIBrain.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/ai/AISettings.h"
#include "game/ai/HelpStrings.h"

namespace cw {

std::string AIBrain::NoActionsError(std::string_view objectName) {
    return "No actions set for " + std::string(objectName) + " entity";
}

std::string AIBrain::NoGoalsError(std::string_view objectName) {
    return "No goals set for " + std::string(objectName) + " entity";
}

AISettings* AIBrain::Settings() const {
    return m_Settings.Get();
}

// Cloning comes before OnStart, which writes facts and settings into the object it is called on;
// otherwise creatures sharing a template would write into the same one.
void AIBrain::Start() {
    // From here on the brain works only on its own copies.
    if (m_Fallback) m_Fallback = m_Fallback->Clone();
    for (auto& action : m_AvailableActions)
        if (action) action = action->Clone();
    for (auto& goal : m_AvailableGoals)
        if (goal) goal = goal->Clone();
    // A list entry left empty in authoring is no action.
    std::erase(m_AvailableActions, nullptr);
    std::erase(m_AvailableGoals, nullptr);

    m_Planner = Planner();
    m_Settings = GameObject().GetComponent<AISettings>();
    CreateNewWorldState();
    InitializeData();
}

void AIBrain::CreateNewWorldState() {
    m_WorldState = StateData();
    for (std::string_view key :
         {HelpStrings::AI::IS_PLAYER_DEAD, HelpStrings::AI::CAN_ATTACK_PLAYER,
          HelpStrings::AI::IS_PLAYER_IN_SIGHT, HelpStrings::AI::NEXT_TO_FOOD, HelpStrings::AI::IS_HUNGRY})
        m_WorldState.Add(std::string(key), false);
}

void AIBrain::InitializeData() {
    // Cleared first so that either early return leaves Update disabled.
    m_Ready = false;
    if (m_AvailableActions.empty()) {
        Log::Error(NoActionsError(Name()), Name());
        return;
    }
    if (m_AvailableGoals.empty()) {
        Log::Error(NoGoalsError(Name()), Name());
        return;
    }
    for (auto& action : m_AvailableActions) {
        action->OnStart(*this);
        action->SetIsActive(false);
    }
    for (auto& goal : m_AvailableGoals) goal->OnStart();
    if (m_Fallback) {
        m_Fallback->OnStart(*this);
        m_Fallback->SetIsActive(false);
    }
    // Without the body's settings the actions could reach nothing; such a creature stays idle.
    m_Ready = m_Settings.Get() != nullptr;
}

void AIBrain::Update() {
    // A brain that could not start (no actions, goals or settings) never plans or acts.
    if (!m_Ready) return;

    const bool goalsChanged = IsReplanNeededBecauseOfGoals();
    // Read before Replan: a queue filled from empty waits for the next call, while a plan replaced
    // after a goal change runs its head in this one.
    const bool wasEmpty = m_ActionQueue.Empty();
    if (wasEmpty || goalsChanged) Replan();
    // A new plan starts on the next frame.
    if (wasEmpty || m_ActionQueue.Empty()) return;

    Action* current = m_ActionQueue.Peek();
    const float now = Time::Now();
    // Lets a stronger second action cut in: an interruptable head of priority 8 yields to a next
    // action of 10 that can activate, while equal priorities change nothing. The interval counts
    // from the last successful plan or the last such switch.
    if (now - m_LastPlanTime > m_MinPlanInterval && current->IsInterruptable() &&
        m_ActionQueue.Count() >= 2) {
        Action* next = m_ActionQueue.At(1);
        // Asked first and always: it may pick a target.
        const bool nextCanActivate = next->CanActivate(*this);
        if (next->Priority() > current->Priority() && nextCanActivate) {
            m_LastPlanTime = now;
            m_ActionQueue.Dequeue();
            current = m_ActionQueue.Peek();
        }
    }

    if (current->IsActive()) {
        if (current->StillValid(*this)) {
            current->OnUpdate(*this);
            if (current->IsDone(*this)) {
                current->OnCompletion(*this);
                current->SetIsActive(false);
                m_ActionQueue.Dequeue();
            }
        } else {
            // Later steps may rely on this one's effects, so the whole plan goes, not just the
            // head.
            current->SetIsActive(false);
            m_ActionQueue.Clear();
        }
    } else if (current->CanActivate(*this)) {
        current->Activate(*this);
        current->SetIsActive(true);
    } else {
        m_ActionQueue.Clear();
    }
}

bool AIBrain::IsReplanNeededBecauseOfGoals() {
    const float now = Time::Now();
    // An empty queue replans anyway, and Peek below needs a head. With an interval of 0.5 and a
    // last check at 4.0, a call at 4.5 is refused and one at 4.6 passes.
    if (m_AvailableGoals.empty() || m_ActionQueue.Empty() ||
        now - m_LastGoalPriorityCheckTime <= m_MinGoalPriorityCheckInterval)
        return false;
    m_LastGoalPriorityCheckTime = now;
    for (auto& goal : m_AvailableGoals) goal->RecalculatePriority(*this);
    Planner::SortByPriority(m_AvailableGoals);
    if (m_AvailableGoals.front().get() != m_CurrentGoal) {
        m_ActionQueue.Peek()->OnDeactivation(*this);
        return true;
    }
    return false;
}

void AIBrain::Replan() {
    // A head replaced mid-run still carries its active flag; left set, it would skip CanActivate
    // and Activate if the new plan used it again.
    for (auto& action : m_AvailableActions) action->SetIsActive(false);
    if (m_Planner.Plan(m_AvailableGoals, m_AvailableActions, *this, m_ActionQueue, m_CurrentGoal)) {
        if (m_Fallback) {
            m_Fallback->OnDeactivation(*this);
            m_Fallback->SetIsActive(false);
        }
        m_LastPlanTime = Time::Now();
    } else {
        FallBack();
    }
}

void AIBrain::FallBack() {
    // A creature authored without a fallback simply waits for a plan.
    if (!m_Fallback) {
        m_ActionQueue.Clear();
        return;
    }
    if (!m_ActionQueue.Empty() && m_ActionQueue.Peek() == m_Fallback.get()) return;
    m_ActionQueue.Clear();
    m_ActionQueue.Enqueue(m_Fallback.get());
    // Activated here without asking CanActivate, so the next Update goes straight to StillValid.
    m_Fallback->Activate(*this);
    m_Fallback->SetIsActive(true);
}

}  // namespace cw
