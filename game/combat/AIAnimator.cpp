/*
 * Listens for health changes on the entity's hub and passes losses on to an animator found among
 * the object's children.
 */
#include "game/combat/AIAnimator.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

void AIAnimator::Start() {
    if (EntityEventHandler* hub = Entity())
        hub->ChangeHealth.AddListener(
            Attempt<HealthEventData>::Listener::Bind<&AIAnimator::OnSucceded_ChangeHealth>(this));
    m_Animator = GameObject().GetComponentInChildren<Animator>();
}

void AIAnimator::OnSucceded_ChangeHealth(const HealthEventData& data) {
    if (data.Delta >= 0) return;
    Animator* animator = m_Animator.Get();
    if (!animator) return;
    // A delta of -25 gives weight 0.25. The weight stays until the next loss sets another.
    animator->SetLayerWeight(kHitLayer, std::fabs(data.Delta) / 100);
    animator->SetTrigger(kGetHitTrigger);
}

}  // namespace cw
