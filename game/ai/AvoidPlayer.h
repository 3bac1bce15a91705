#pragma once
// Wants the player out of sight; pressing while sight tracks a target.

#include "game/ai/Goal.h"

namespace cw {

class AvoidPlayer : public GoalOf<AvoidPlayer> {
public:
    AvoidPlayer() : GoalOf("AvoidPlayer") {}
    void OnStart() override;
    void RecalculatePriority(AIBrain& brain) override;
};

}  // namespace cw
