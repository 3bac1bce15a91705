/*
 * Moves a creature away from a tracked target. Activation needs one nearer than the minimum flee
 * distance, but after that distance no longer counts: StillValid and IsDone ask only whether a
 * target is tracked. The destination is worked out again on each update, so it follows the
 * target's movement.
 */
#include "game/ai/Flee.h"

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/HelpStrings.h"

namespace cw {

void Flee::OnStart(AIBrain& brain) {
    m_Priority = 12;
    m_IsInterruptable = true;
    m_RepeatType = ET::ActionRepeatType::Single;
    m_Preconditions.Add(std::string(HelpStrings::AI::IS_PLAYER_IN_SIGHT), true);
    m_Effects.Add(std::string(HelpStrings::AI::IS_PLAYER_IN_SIGHT), false);
}

bool Flee::CanActivate(AIBrain& brain) {
    EntityDetection& detection = brain.Settings()->Detection();
    if (!detection.HasTarget()) return false;
    const Transform* target = detection.GetRandomTarget();
    return target &&
           Vector3::Distance(brain.GetTransform().Position(), target->Position()) < m_MinFleeDistance;
}

void Flee::OnUpdate(AIBrain& brain) {
    AISettings& settings = *brain.Settings();
    const Transform* target = settings.Detection().GetRandomTarget();
    // Without a usable target the earlier destination stays in force for this update.
    if (!target) return;
    const Vector3 own = brain.GetTransform().Position();
    // Mirrors the target through the creature: at x = 5 with the target at x = 3, the goal is 5 +
    // (5 - 3) = 7.
    m_FleePosition = own + (own - target->Position());
    settings.Movement().MoveTo(m_FleePosition, true);
    const float now = Time::Now();
    if (now > m_LastTimeScreamed + m_ScreamInterval) {
        m_ScreamAudio.Play(ItemSelectionMethod::RandomlyButExcludeLast, settings.AudioSource(), 1);
        m_LastTimeScreamed = now;
    }
}

void Flee::OnDeactivation(AIBrain& brain) {
    brain.Settings()->Animation().ToggleBool(HelpStrings::AI::ANIMATOR_PARAM_RUN, false);
}

bool Flee::StillValid(AIBrain& brain) {
    return brain.Settings()->Detection().HasTarget();
}

bool Flee::IsDone(AIBrain& brain) {
    return !brain.Settings()->Detection().HasTarget();
}

}  // namespace cw
