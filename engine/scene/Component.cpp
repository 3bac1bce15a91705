/*
 * Passes a component's requests on to its owner, and through the owner's scene to the engine,
 * which does the activating, listing and routine work. Apart from its own flags nothing is kept
 * here, so these calls need an attached component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"

namespace cw {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_owner->GetTransform();
}

const std::string& Component::Name() const {
    return m_owner->Name();
}

bool Component::IsDestroying() const {
    return m_destroyRequested || m_owner->IsDestroying();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Engine& engine = m_owner->GetScene().GetEngine();
    if (enabled) {
        // Under an inactive object only the flag changes.
        if (m_owner->ActiveInHierarchy()) engine.ActivateComponent(*this);
    } else if (m_enableCalled) {
        // Passing false leaves the component's routines running; disabling alone does not stop
        // them.
        engine.DeactivateComponent(*this, false);
    }
}

void Component::SetUpdatePaused(bool paused) {
    if (m_updatePaused == paused) return;
    // Set before the engine is told, because UpdatePauseChanged reads the flag to choose between
    // listing and delisting.
    m_updatePaused = paused;
    m_owner->GetScene().GetEngine().UpdatePauseChanged(*this);
}

RoutineId Component::StartRoutine(Routine routine, std::string_view name) {
    return m_owner->GetScene().GetEngine().Routines().Start(*this, std::move(routine), name);
}

void Component::StopRoutine(std::string_view name) {
    m_owner->GetScene().GetEngine().Routines().StopNamed(*this, name);
}

void Component::StopRoutine(RoutineId id) {
    m_owner->GetScene().GetEngine().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    m_owner->GetScene().GetEngine().Routines().StopAll(*this);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return m_owner->GetScene().GetEngine().Routines().IsRunning(*this, name);
}

}  // namespace cw
