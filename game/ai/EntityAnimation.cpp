/*
 * Guards animator access by parameter name. A write first searches the controller's parameter list
 * and is skipped when the name is missing, so creatures with different controllers can share the
 * same calls, while a read of a missing bool logs an error and returns false. Initialize has to
 * run first, since it fills the handle that the lookups use.
 */
#include "game/ai/EntityAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/ai/AIBrain.h"

namespace cw {

std::string EntityAnimation::MissingParameterError(std::string_view name) {
    return "Parameter with name " + std::string(name) + " does not exist.";
}

void EntityAnimation::Initialize(AIBrain& brain) {
    m_Brain = &brain;
    m_Animator = brain.GameObject().GetComponent<Animator>();
}

bool EntityAnimation::ParameterExists(std::string_view name) const {
    const Animator* animator = m_Animator.Get();
    if (!animator || animator->ParameterCount() == 0) return false;
    for (const AnimatorParameter& parameter : animator->Parameters())
        if (parameter.name == name) return true;
    return false;
}

void EntityAnimation::SetTrigger(std::string_view name) {
    // A successful lookup also proves that the controller exists, which is what makes the
    // dereference after it valid.
    if (ParameterExists(name)) m_Animator->SetTrigger(name);
}

void EntityAnimation::ToggleBool(std::string_view name, bool value) {
    if (ParameterExists(name)) m_Animator->SetBool(name, value);
}

bool EntityAnimation::IsBoolToggled(std::string_view name) const {
    if (!ParameterExists(name)) {
        Log::Error(MissingParameterError(name));
        return false;
    }
    return m_Animator->GetBool(name);
}

}  // namespace cw
