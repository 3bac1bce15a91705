#pragma once
// Safe access to a creature's animation controller: setting a parameter it lacks does
// nothing; reading one reports it.

#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/scene/Handle.h"

namespace cw {

class AIBrain;

class EntityAnimation {
public:
    /// Keeps the brain and the animation controller of its object.
    void Initialize(AIBrain& brain);
    /// False without a controller or parameters; else whether one is named exactly `name`.
    bool ParameterExists(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ToggleBool(std::string_view name, bool value);
    /// The bool's value; a missing one logs "Parameter with name X does not exist." and reads false.
    bool IsBoolToggled(std::string_view name) const;

    Animator* GetAnimator() const { return m_Animator.Get(); }
    static std::string MissingParameterError(std::string_view name);

private:
    AIBrain* m_Brain = nullptr;
    Handle<Animator> m_Animator;
};

}  // namespace cw
