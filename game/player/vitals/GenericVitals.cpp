#include "game/player/vitals/GenericVitals.h"

#include "engine/math/Mathf.h"

namespace cw {

void GenericVitals::Start() {
    if (EntityEventHandler* hub = Entity()) BecomeHealthTryer(*hub);
}

void GenericVitals::Update() {
    EntityEventHandler* hub = Entity();
    if (!hub) return;
    UpdateHealthRegeneration(*hub);
    // Full or dead, nothing regenerates until the health changes, and the change puts this
    // component back (OnChanged_HealthRegeneration, on the hub it listens to).
    const float health = hub->Health.Get();
    if (m_TryerOf.Get() == hub && (health >= 100 || health <= 0)) SetUpdatePaused(true);
}

void GenericVitals::OnDestroy() {
    if (EntityEventHandler* hub = m_TryerOf.Get()) {
        hub->ChangeHealth.SetTryer({});
        hub->Health.RemoveChangeListener(
            Value<float>::Listener::Bind<&GenericVitals::OnChanged_HealthRegeneration>(this));
    }
    m_TryerOf.Reset();
}

void GenericVitals::BecomeHealthTryer(EntityEventHandler& hub) {
    hub.ChangeHealth.SetTryer(
        Attempt<HealthEventData>::GenericTryerDelegate::Bind<&GenericVitals::Try_ChangeHealth>(this));
    const auto wake = Value<float>::Listener::Bind<&GenericVitals::OnChanged_HealthRegeneration>(this);
    EntityEventHandler* before = m_TryerOf.Get();
    if (before == &hub) return;
    if (before) before->Health.RemoveChangeListener(wake);
    hub.Health.AddChangeListener(wake);
    m_TryerOf = Handle<EntityEventHandler>(&hub);
}

void GenericVitals::OnChanged_HealthRegeneration() {
    SetUpdatePaused(false);
}

bool GenericVitals::Try_ChangeHealth(HealthEventData& data) {
    EntityEventHandler* hub = Entity();
    if (!hub) return false;
    const float health = hub->Health.Get();
    float delta = data.Delta;
    // A dead entity's health no longer changes, and a full one gains nothing.
    if (health == 0) return false;
    if (delta > 0 && health == 100) return false;
    // The absorbed part is the component's business; listeners see the delta as it came.
    if (delta < 0) delta *= 1 - m_Resistance;
    hub->Health.Set(Mathf::Clamp(health + delta, 0.0f, 100.0f));
    if (delta < 0) m_HealthRegeneration.Pause();
    return true;
}

void GenericVitals::UpdateHealthRegeneration(EntityEventHandler& hub) {
    const float health = hub.Health.Get();
    if (m_HealthRegeneration.CanRegenerate() && health < 100 && health > 0)
        hub.ChangeHealth.Try(HealthEventData(m_HealthRegeneration.RegenDelta()));
}

}  // namespace cw
