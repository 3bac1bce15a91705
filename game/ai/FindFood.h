#pragma once
// Walks (or runs, when urgent) a hungry creature to a food point; arriving makes
// "Next To Food" true.

#include "game/ai/PointBased.h"

namespace cw {

class FindFood : public ActionOf<FindFood, PointBased> {
public:
    FindFood() : ActionOf("FindFood") {}

    void OnStart(AIBrain& brain) override;
    bool CanActivate(AIBrain& brain) override;
};

}  // namespace cw
