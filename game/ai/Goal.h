#pragma once
// What a creature wants: one fact of the world to hold. The brain plans for the goal of the
// highest priority it can reach. Goals are authored once and shared; every brain works on
// its own clones.

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "game/ai/StateData.h"

namespace cw {

class AIBrain;

class Goal {
public:
    virtual ~Goal() = default;

    /// A fresh copy of this goal.
    virtual std::unique_ptr<Goal> Clone() const = 0;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    /// Current priority (shown, not authored).
    float Priority() const { return m_Priority; }
    const StateData& GoalState() const { return m_GoalState; }

    /// Authored: x when the goal is not pressing, y when it is.
    Vector2 m_PriorityRange{0, 0};

    /// Fills the goal state (once, when the brain starts).
    virtual void OnStart() {}
    /// Sets the priority from what the creature knows now.
    virtual void RecalculatePriority(AIBrain& brain) {}

protected:
    explicit Goal(std::string name) : m_Name(std::move(name)) {}
    Goal(const Goal&) = default;
    Goal& operator=(const Goal&) = default;

    std::string m_Name;
    float m_Priority = 0;
    StateData m_GoalState;
};

/// Implements Clone for a goal type.
template <class Derived>
class GoalOf : public Goal {
public:
    std::unique_ptr<Goal> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Goal::Goal;
};

}  // namespace cw
