#pragma once
// The base of every creature action. An action needs some facts (preconditions) and makes
// others true (effects); the brain chains actions into a plan and runs the plan's head.
// Actions are authored once and shared; every brain runs its own clones (Clone), so no
// run-time field is ever shared between two creatures.

#include <memory>
#include <string>

#include "game/ai/StateData.h"
#include "game/core/ET.h"

namespace cw {

class AIBrain;

class Action {
public:
    virtual ~Action() = default;

    /// A fresh copy of this action (configured values and all).
    virtual std::unique_ptr<Action> Clone() const = 0;

    /// The action's name as shown and reported ("Chase", ...).
    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }

    int Priority() const { return m_Priority; }
    bool IsInterruptable() const { return m_IsInterruptable; }
    ET::ActionRepeatType RepeatType() const { return m_RepeatType; }
    /// Set by the brain while the action runs.
    bool IsActive() const { return m_IsActive; }
    void SetIsActive(bool active) { m_IsActive = active; }
    const StateData& Preconditions() const { return m_Preconditions; }
    const StateData& Effects() const { return m_Effects; }

    // The operations the brain and the planner call, in slot order.
    /// Declares the action's settings and facts (once, when the brain starts).
    virtual void OnStart(AIBrain& brain) {}
    /// Every frame while the action runs.
    virtual void OnUpdate(AIBrain& brain) {}
    /// When the action is done: writes its effects into the brain's world state, unless it
    /// repeats.
    virtual void OnCompletion(AIBrain& brain);
    virtual bool CanActivate(AIBrain& brain) { return true; }
    virtual bool StillValid(AIBrain& brain) { return true; }
    virtual void Activate(AIBrain& brain) {}
    virtual void OnDeactivation(AIBrain& brain) {}
    virtual bool IsDone(AIBrain& brain) { return false; }
    virtual void ResetValues() {}

protected:
    explicit Action(std::string name) : m_Name(std::move(name)) {}
    Action(const Action&) = default;
    Action& operator=(const Action&) = default;

    std::string m_Name;
    int m_Priority = 0;
    bool m_IsInterruptable = false;
    ET::ActionRepeatType m_RepeatType = ET::ActionRepeatType::Single;
    bool m_IsActive = false;
    StateData m_Preconditions;
    StateData m_Effects;
};

/// Implements Clone for an action type (an ordinary copy: configured and run-time fields).
template <class Derived, class Base = Action>
class ActionOf : public Base {
public:
    std::unique_ptr<Action> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    using Base::Base;
};

}  // namespace cw
