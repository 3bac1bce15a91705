/*
 * Connects a melee weapon's messages to animation triggers and camera shakes. OnAwake finds the
 * weapon on the same object and subscribes to it; an attack then chooses the swing, while the
 * later strike and swing messages bring the shakes.
 */
#include "game/equipment/FPMeleeAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/equipment/FPMelee.h"

namespace cw {

void FPMeleeAnimator::OnAwake() {
    m_Melee = Handle<FPMelee>(GameObject().GetComponent<FPMelee>());
    FPMelee* melee = m_Melee.Get();
    if (!melee) {
        Log::Error(kNoWeaponError, Name());
        return;
    }
    melee->m_MeleeAttack.AddListener(Message<bool>::Listener::Bind<&FPMeleeAnimator::On_MeleeAttack>(this));
    melee->m_Miss.AddListener(Message<>::Listener::Bind<&FPMeleeAnimator::On_Miss>(this));
    melee->m_Hit.AddListener(Message<>::Listener::Bind<&FPMeleeAnimator::On_Hit>(this));
}

void FPMeleeAnimator::ApplySpeeds() {
    FPAnimator::ApplySpeeds();
    if (!m_Melee) return;
    if (Animator* animator = GetAnimator()) {
        animator->SetFloat(kMissSpeed, m_MissSpeed);
        animator->SetFloat(kHitSpeed, m_HitSpeed);
    }
}

void FPMeleeAnimator::On_MeleeAttack(const bool& withinReach) {
    if (Animator* animator = GetAnimator()) animator->SetTrigger(withinReach ? kHit : kMiss);
}

void FPMeleeAnimator::On_Miss() {
    const FPMelee* melee = m_Melee.Get();
    PlayerEventHandler* player = Player();
    const RaycastDataPtr ray = player ? player->RaycastData.Get() : nullptr;
    // Miss arrives for swings at a target too, so reach is tested again with the same strict limit
    // as in FPMelee::TryAttackOnce. Within it the woosh shake is left out, and On_Hit supplies the
    // strike's own.
    if (melee && ray && ray->HitInfo.Distance < melee->m_MaxReach) return;
    m_MeleeWooshShake.Shake();
}

void FPMeleeAnimator::On_Hit() {
    m_MeleeHitShake.Shake();
}

}  // namespace cw
