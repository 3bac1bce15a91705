/*
 * Turns each stay callback into a small health loss, sent to a hub on the very object that carries
 * the collider.
 */
#include "game/combat/DamageArea.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

void DamageArea::OnTriggerStay(Collider& other) {
    if (!m_Active) return;
    EntityEventHandler* hub = other.GameObject().GetComponent<EntityEventHandler>();
    if (!hub) return;
    const float perSecond = Random::Range(m_DamagePerSecond.x, m_DamagePerSecond.y);
    // Scaled by the physics step: 4 per second at a 0.02 s step costs 0.08.
    hub->ChangeHealth.Try(HealthEventData(-perSecond * Time::FixedDelta()));
}

}  // namespace cw
