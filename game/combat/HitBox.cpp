/*
 * Relays hits on one body part to the entity hub above it, then pushes the part's rigidbody if the
 * entity is dead. Awake must find the hub first, as ReceiveDamage does nothing beyond logging
 * without it.
 */
#include "game/combat/HitBox.h"

#include <string>

#include "engine/core/FormatText.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

void HitBox::Awake() {
    m_ParentEntity = GameObject().GetComponentInParent<EntityEventHandler>();
    if (!m_ParentEntity) {
        Log::Error(FormatText(kNotUnderEntity, {GameObject().Name()}), GameObject().Name());
        SetEnabled(false);
        return;
    }
    m_Collider = GameObject().GetComponent<cw::Collider>();
    m_Rigidbody = GameObject().GetComponent<cw::Rigidbody>();
}

void HitBox::ReceiveDamage(const HealthEventData& data) {
    Log::Info(std::string(kHitLog) + " delta " + FormatFloat(data.Delta));
    if (!Enabled()) return;
    EntityEventHandler* hub = m_ParentEntity.Get();
    if (!hub) return;
    if (hub->Health.Get() > 0) {
        // Works on a copy because the push below uses the caller's data. With a multiplier of 2, a
        // delta of -20 becomes -40 while the impulse stays unscaled.
        HealthEventData scaled = data;
        scaled.Delta *= m_DamageMultiplier;
        if (!scaled.AffectedCollider) scaled.AffectedCollider = m_Collider;
        hub->ChangeHealth.Try(scaled);
    }
    // Health is read again after the attempt, so the killing blow pushes too, as do later hits on
    // the corpse.
    if (hub->Health.Get() == 0)
        if (Rigidbody* body = m_Rigidbody.Get())
            body->AddForceAtPosition(data.HitDirection * data.HitImpulse, data.HitPoint, ForceMode::Impulse);
}

}  // namespace cw
