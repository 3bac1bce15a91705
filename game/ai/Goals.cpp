// The three goals a creature can have.

#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/AvoidPlayer.h"
#include "game/ai/HelpStrings.h"
#include "game/ai/KillPlayer.h"
#include "game/ai/SatisfyHunger.h"

namespace cw {

namespace {
// Tracked is enough, so a target hidden behind cover inside the view sphere still counts. Missing
// settings count as no target.
bool TracksTarget(AIBrain& brain) {
    AISettings* settings = brain.Settings();
    return settings && settings->Detection().HasTarget();
}
}  // namespace

void KillPlayer::OnStart() {
    m_GoalState.Add(std::string(HelpStrings::AI::IS_PLAYER_DEAD), true);
    m_Priority = 10;
}

void KillPlayer::RecalculatePriority(AIBrain& brain) {
    m_Priority = TracksTarget(brain) ? m_PriorityRange.y : m_PriorityRange.x;
}

void AvoidPlayer::OnStart() {
    // Flee lists this same key and value as its effect, which is how the planner matches that
    // action to this goal.
    m_GoalState.Add(std::string(HelpStrings::AI::IS_PLAYER_IN_SIGHT), false);
}

void AvoidPlayer::RecalculatePriority(AIBrain& brain) {
    m_Priority = TracksTarget(brain) ? m_PriorityRange.y : m_PriorityRange.x;
}

void SatisfyHunger::OnStart() {
    m_GoalState.Add(std::string(HelpStrings::AI::IS_HUNGRY), false);
}

void SatisfyHunger::RecalculatePriority(AIBrain& brain) {
    AISettings* settings = brain.Settings();
    // The condition groups as (settings && hungry) ? y : x, so missing settings give the
    // lower-pressure x. With a range of (2, 9), a hungry creature gets 9 and a fed one 2.
    m_Priority = settings && settings->Vitals().IsHungry() ? m_PriorityRange.y : m_PriorityRange.x;
}

}  // namespace cw
