/*
 * Plays the eating animation for a set time and credits the meal only at its end, so an
 * interrupted meal leaves hunger as it was.
 */
#include "game/ai/Eat.h"

#include "engine/scene/Time.h"
#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/HelpStrings.h"

namespace cw {

void Eat::OnStart(AIBrain& brain) {
    m_Priority = 8;
    m_IsInterruptable = true;
    m_RepeatType = ET::ActionRepeatType::Single;
    m_Preconditions.Add(std::string(HelpStrings::AI::NEXT_TO_FOOD), true);
    m_Effects.Add(std::string(HelpStrings::AI::IS_HUNGRY), false);
}

void Eat::Activate(AIBrain& brain) {
    // Has to come before the start time is set, because it zeroes that field.
    ResetValues();
    brain.Settings()->Animation().ToggleBool(HelpStrings::AI::ANIMATOR_PARAM_EAT, true);
    m_EatStartTime = Time::Now();
}

void Eat::OnUpdate(AIBrain& brain) {
    const float now = Time::Now();
    if (now - m_EatStartTime <= m_EatTime) return;
    AISettings& settings = *brain.Settings();
    // Both writes are needed: the vitals never clear the flag themselves, and with an old meal
    // time they would raise it again at their next update.
    settings.Vitals().SetLastTimeFed(now);
    settings.Vitals().SetIsHungry(false);
    m_IsDoneEating = true;
    settings.Animation().ToggleBool(HelpStrings::AI::ANIMATOR_PARAM_EAT, false);
}

// Covers a meal cut short by a goal change, where OnUpdate never reaches its own switch-off.
void Eat::OnDeactivation(AIBrain& brain) {
    brain.Settings()->Animation().ToggleBool(HelpStrings::AI::ANIMATOR_PARAM_EAT, false);
}

void Eat::ResetValues() {
    m_IsDoneEating = false;
    m_EatStartTime = 0;
}

}  // namespace cw
