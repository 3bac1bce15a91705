/*
 * Adds hunger to the point walking of PointBased, both as a planner precondition and as a check at
 * activation. OnStart lets the base start first and then picks a point.
 */
#include "game/ai/FindFood.h"

#include "game/ai/AIBrain.h"
#include "game/ai/AISettings.h"
#include "game/ai/HelpStrings.h"

namespace cw {

void FindFood::OnStart(AIBrain& brain) {
    m_Priority = 8;
    m_IsInterruptable = true;
    m_RepeatType = ET::ActionRepeatType::Single;
    m_Preconditions.Add(std::string(HelpStrings::AI::IS_HUNGRY), true);
    m_Effects.Add(std::string(HelpStrings::AI::NEXT_TO_FOOD), true);
    PointBased::OnStart(brain);
    ChangePatrolPoint();
}

bool FindFood::CanActivate(AIBrain& brain) {
    return PointBased::CanActivate(brain) && brain.Settings()->Vitals().IsHungry();
}

}  // namespace cw
