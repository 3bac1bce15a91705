/*
 * Turns the events of the spear and the player into animator states. OnAwake finds the spear on
 * the same object and subscribes to its attack message and to the player's aim start and stop; the
 * handlers then run as those events arrive. Without a spear nothing is subscribed.
 */
#include "game/equipment/FPSpearAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPSpear.h"

namespace cw {

void FPSpearAnimator::OnAwake() {
    m_Spear = Handle<FPSpear>(GameObject().GetComponent<FPSpear>());
    FPSpear* spear = m_Spear.Get();
    if (!spear) {
        Log::Error(kNoWeaponError, Name());
        return;
    }
    spear->m_Attack.AddListener(Message<>::Listener::Bind<&FPSpearAnimator::On_Attack>(this));
    if (PlayerEventHandler* player = Player()) {
        player->Aim.AddStartListener(Activity::Listener::Bind<&FPSpearAnimator::OnStart_Aim>(this));
        player->Aim.AddStopListener(Activity::Listener::Bind<&FPSpearAnimator::OnStop_Aim>(this));
    }
}

void FPSpearAnimator::ApplySpeeds() {
    FPAnimator::ApplySpeeds();
    if (Animator* animator = GetAnimator()) animator->SetFloat(kThrowSpeed, m_ThrowSpeed);
}

// The aim events come from the player, not from the spear, so both aim handlers ask this first and
// leave the animator alone while the spear is not enabled.
bool FPSpearAnimator::WeaponEnabled() const {
    const FPSpear* spear = m_Spear.Get();
    return spear && spear->IsEnabled();
}

void FPSpearAnimator::OnStart_Aim() {
    if (Animator* animator = GetAnimator(); animator && WeaponEnabled()) animator->SetBool(kReady, true);
}

void FPSpearAnimator::OnStop_Aim() {
    if (Animator* animator = GetAnimator(); animator && WeaponEnabled()) {
        animator->Play(kIdle);
        animator->SetBool(kReady, false);
    }
}

void FPSpearAnimator::On_Attack() {
    if (Animator* animator = GetAnimator()) {
        // The aim stays up after a throw, so Ready has to be cleared here; it is set again at the
        // next aim start.
        animator->SetBool(kReady, false);
        animator->SetTrigger(kThrow);
    }
    m_ThrowShake.Shake();
}

}  // namespace cw
