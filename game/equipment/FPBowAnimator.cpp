/*
 * Mirrors the player's aim and the bow's shots into the animation controller. Without a bow on the
 * same object, OnAwake logs an error and connects none of this, while the base class still handles
 * draw and holster. The aim belongs to the player and not to one bow, so its handlers check that
 * this bow is enabled.
 */
#include "game/equipment/FPBowAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPBow.h"

namespace cw {

void FPBowAnimator::OnAwake() {
    m_Bow = Handle<FPBow>(GameObject().GetComponent<FPBow>());
    FPBow* bow = m_Bow.Get();
    if (!bow) {
        Log::Error(kNoWeaponError, Name());
        return;
    }
    bow->m_Attack.AddListener(Message<>::Listener::Bind<&FPBowAnimator::On_Attack>(this));
    if (PlayerEventHandler* player = Player()) {
        player->Aim.AddStartListener(Activity::Listener::Bind<&FPBowAnimator::OnStart_Aim>(this));
        player->Aim.AddStopListener(Activity::Listener::Bind<&FPBowAnimator::OnStop_Aim>(this));
    }
}

void FPBowAnimator::ApplySpeeds() {
    FPAnimator::ApplySpeeds();
    if (Animator* animator = GetAnimator()) animator->SetFloat(kReleaseSpeed, m_ReleaseSpeed);
}

bool FPBowAnimator::WeaponEnabled() const {
    const FPBow* bow = m_Bow.Get();
    return bow && bow->IsEnabled();
}

void FPBowAnimator::OnStart_Aim() {
    if (Animator* animator = GetAnimator(); animator && WeaponEnabled()) animator->SetBool(kAim, true);
}

void FPBowAnimator::OnStop_Aim() {
    if (Animator* animator = GetAnimator(); animator && WeaponEnabled()) animator->SetBool(kAim, false);
}

void FPBowAnimator::On_Attack() {
    if (Animator* animator = GetAnimator()) {
        // OnStop_Aim ignores a disabled bow, so a bow disabled during its own shot would keep the
        // aim flag set if it were not cleared here.
        animator->SetBool(kAim, false);
        animator->SetTrigger(kRelease);
    }
    m_ReleaseShake.Shake();
}

}  // namespace cw
