#pragma once
// Wants the creature fed; pressing while it is hungry.

#include "game/ai/Goal.h"

namespace cw {

class SatisfyHunger : public GoalOf<SatisfyHunger> {
public:
    SatisfyHunger() : GoalOf("SatisfyHunger") {}
    void OnStart() override;
    void RecalculatePriority(AIBrain& brain) override;
};

}  // namespace cw
