#include "game/player/vitals/GenericVitals.h"

#include "engine/math/Mathf.h"

namespace cw {

void GenericVitals::Start() {
    if (EntityEventHandler* hub = Entity()) BecomeHealthTryer(*hub);
}

void GenericVitals::Update() {
    if (EntityEventHandler* hub = Entity()) UpdateHealthRegeneration(*hub);
}

void GenericVitals::OnDestroy() {
    if (EntityEventHandler* hub = m_TryerOf.Get()) hub->ChangeHealth.SetTryer({});
    m_TryerOf.Reset();
}

void GenericVitals::BecomeHealthTryer(EntityEventHandler& hub) {
    hub.ChangeHealth.SetTryer(
        Attempt<HealthEventData>::GenericTryerDelegate::Bind<&GenericVitals::Try_ChangeHealth>(this));
    m_TryerOf = Handle<EntityEventHandler>(&hub);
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
