/*
 * Turns a finished action's effects into world-state facts; an override that skips this base call
 * writes none.
 */
#include "game/ai/Action.h"

#include "game/ai/AIBrain.h"

namespace cw {

void Action::OnCompletion(AIBrain& brain) {
    if (m_RepeatType != ET::ActionRepeatType::Repetitive)
        StateData::OverrideValues(m_Effects, brain.WorldState());
}

}  // namespace cw
