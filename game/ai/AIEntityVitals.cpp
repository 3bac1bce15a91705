/*
 * Raises hunger by elapsed time and republishes the flag on each update, so a meal's reset also
 * reaches the world state.
 */
#include "game/ai/AIEntityVitals.h"

#include "engine/scene/Time.h"
#include "game/ai/AIBrain.h"
#include "game/ai/HelpStrings.h"

namespace cw {

void AIEntityVitals::Update(AIBrain& brain) {
    if (!m_IsHungry && Time::Now() - m_LastTimeFed > m_HungerRegenerationTime) m_IsHungry = true;
    StateData::OverrideValue(HelpStrings::AI::IS_HUNGRY, m_IsHungry, brain.WorldState());
}

}  // namespace cw
