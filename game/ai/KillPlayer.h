#pragma once
// Wants the player dead; pressing while sight tracks a target. It starts at priority 10,
// which holds until the first priority check.

#include "game/ai/Goal.h"

namespace cw {

class KillPlayer : public GoalOf<KillPlayer> {
public:
    KillPlayer() : GoalOf("KillPlayer") {}
    void OnStart() override;
    void RecalculatePriority(AIBrain& brain) override;
};

}  // namespace cw
