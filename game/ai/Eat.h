#pragma once
// Eats for `m_EatTime` seconds; then the creature is fed.

#include "game/ai/Action.h"

namespace cw {

class Eat : public ActionOf<Eat> {
public:
    Eat() : ActionOf("Eat") {}

    /// Authored: seconds a meal takes.
    float m_EatTime = 0;

    void OnStart(AIBrain& brain) override;
    void OnUpdate(AIBrain& brain) override;
    void Activate(AIBrain& brain) override;
    void OnDeactivation(AIBrain& brain) override;
    bool IsDone(AIBrain& brain) override { return m_IsDoneEating; }
    void ResetValues() override;

private:
    bool m_IsDoneEating = false;
    float m_EatStartTime = 0;
};

}  // namespace cw
