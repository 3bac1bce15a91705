/*
 * Picks, walks to and leaves points for a creature. OnStart fills the point list once; each
 * Activate then advances the index and sends the movement there, OnUpdate repeats the request for
 * the same point, and OnDeactivation switches the gait animation off. An empty list turns both
 * movement calls into no-ops.
 */
#include "game/ai/PointBased.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/HelpStrings.h"
#include "game/ai/ScriptUtilities.h"

namespace cw {

std::string PointBased::NoWaypointsError(std::string_view tag) {
    return "No waypoints with tag " + std::string(tag) + " have been setup";
}

void PointBased::OnStart(AIBrain& brain) {
    if (m_UsePredefinedPoints) {
        // A failed look-up leaves the list empty, so CanActivate refuses this action.
        if (!ScriptUtilities::GetTransformsPositionsByTag(m_PointTag, m_PointPositions))
            Log::Error(NoWaypointsError(m_PointTag));
    } else {
        m_PointPositions = ScriptUtilities::GetRandomPositionsAroundTransform(
            brain.GetTransform(), m_PointAmount, static_cast<float>(m_PointMaxRadius),
            kGeneratedPointSpacing);
    }
}

void PointBased::ChangePatrolPoint() {
    const int count = static_cast<int>(m_PointPositions.size());
    if (count < 2) return;
    int index = m_CurrentIndex;
    // The guard above keeps this loop finite: with one point, (0 + 1) % 1 is 0 again. Starting at
    // index 0 with three sequenced points, activations visit 1, 2, 0.
    while (index == m_CurrentIndex)
        index = m_PointSequence == ET::PointOrder::Random ? Random::Range(0, count)
                                                          : (m_CurrentIndex + 1) % count;
    m_CurrentIndex = index;
}

void PointBased::Activate(AIBrain& brain) {
    ChangePatrolPoint();
    if (m_PointPositions.empty()) return;
    brain.Settings()->Movement().MoveTo(m_PointPositions[static_cast<size_t>(m_CurrentIndex)], m_IsUrgent);
}

void PointBased::OnUpdate(AIBrain& brain) {
    if (m_PointPositions.empty()) return;
    brain.Settings()->Movement().MoveTo(m_PointPositions[static_cast<size_t>(m_CurrentIndex)], m_IsUrgent);
}

void PointBased::OnDeactivation(AIBrain& brain) {
    // The flag follows m_IsUrgent as it is now, so changing that mid-walk would clear the other
    // parameter.
    brain.Settings()->Animation().ToggleBool(
        m_IsUrgent ? HelpStrings::AI::ANIMATOR_PARAM_RUN : HelpStrings::AI::ANIMATOR_PARAM_WALK, false);
}

bool PointBased::IsDone(AIBrain& brain) {
    return brain.Settings()->Movement().ReachedDestination(true);
}

}  // namespace cw
