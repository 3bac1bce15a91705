/*
 * Watches the hub's health from Awake on and runs the death sequence in On_Death when a change
 * leaves it at 0. The sequence works through the configured lists and skips handles that are
 * empty, then schedules the object's destruction and tells the hub.
 */
#include "game/combat/EntityDeathHandler.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace cw {

void EntityDeathHandler::Awake() {
    // A missing ragdoll is just reported: the listener is still added, and On_Death skips the
    // ragdoll step.
    if (m_EnableRagdoll && !m_Ragdoll) Log::Error(kNoRagdoll, GameObject().Name());
    if (EntityEventHandler* hub = Entity())
        hub->Health.AddChangeListener(
            Value<float>::Listener::Bind<&EntityDeathHandler::OnChanged_Health>(this));
}

void EntityDeathHandler::OnChanged_Health() {
    EntityEventHandler* hub = Entity();
    if (hub && hub->Health.Get() == 0) On_Death();
}

void EntityDeathHandler::On_Death() {
    m_DeathAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1);
    if (m_EnableRagdoll)
        if (Component* ragdoll = m_Ragdoll.Get()) ragdoll->SetEnabled(true);
    if (m_EnableDeathAnim)
        if (Animator* animator = m_Animator.Get()) animator->SetTrigger(kDieTrigger);
    for (const Handle<SceneObject>& object : m_ObjectsToDisable)
        if (SceneObject* o = object.Get()) o->SetActive(false);
    Engine& engine = GameObject().GetScene().GetEngine();
    for (const Handle<Component>& behaviour : m_BehavioursToDisable) {
        Component* c = behaviour.Get();
        if (!c) continue;
        // Animators are destroyed, not disabled like the rest. One listed here is gone after death
        // even if it was given the "Die" trigger above.
        if (dynamic_cast<Animator*>(c))
            engine.Destroy(c);
        else
            c->SetEnabled(false);
    }
    for (const Handle<Collider>& collider : m_CollidersToDisable)
        if (Collider* c = collider.Get()) c->SetEnabled(false);
    engine.Destroy(&GameObject(), m_DestroyTimer);
    // The destruction above waits m_DestroyTimer seconds, so with a positive delay the hub is
    // still there for its listeners.
    if (EntityEventHandler* hub = Entity()) hub->Death.Send();
}

}  // namespace cw
