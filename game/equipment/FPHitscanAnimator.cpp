/*
 * Plays a firearm's aim, fire and reload animations and kicks the camera on a shot. OnAwake
 * subscribes to the gun on the same object and to the player's aim; without a gun it logs an error
 * and connects neither. The aim is shared by the player's weapons, so its handlers check that this
 * gun is enabled.
 */
#include "game/equipment/FPHitscanAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PlayerEventHandler.h"
#include "game/equipment/FPHitscan.h"

namespace cw {

void FPHitscanAnimator::OnAwake() {
    m_Hitscan = Handle<FPHitscan>(GameObject().GetComponent<FPHitscan>());
    FPHitscan* gun = m_Hitscan.Get();
    if (!gun) {
        Log::Error(kNoWeaponError, Name());
        return;
    }
    gun->m_Attack.AddListener(Message<>::Listener::Bind<&FPHitscanAnimator::On_Attack>(this));
    gun->m_Reload.AddListener(Message<>::Listener::Bind<&FPHitscanAnimator::On_Reload>(this));
    if (PlayerEventHandler* player = Player()) {
        player->Aim.AddStartListener(Activity::Listener::Bind<&FPHitscanAnimator::OnStart_Aim>(this));
        player->Aim.AddStopListener(Activity::Listener::Bind<&FPHitscanAnimator::OnStop_Aim>(this));
    }
}

void FPHitscanAnimator::ApplySpeeds() {
    FPAnimator::ApplySpeeds();
    if (Animator* animator = GetAnimator()) animator->SetFloat(kFireSpeed, m_FireSpeed);
}

bool FPHitscanAnimator::WeaponEnabled() const {
    const FPHitscan* gun = m_Hitscan.Get();
    return gun && gun->IsEnabled();
}

void FPHitscanAnimator::OnStart_Aim() {
    if (Animator* animator = GetAnimator(); animator && WeaponEnabled()) animator->Play(kHoldPose);
}

void FPHitscanAnimator::OnStop_Aim() {
    if (Animator* animator = GetAnimator(); animator && WeaponEnabled()) animator->Play(kIdle);
}

void FPHitscanAnimator::On_Attack() {
    if (Animator* animator = GetAnimator()) {
        // The fire type is set before the trigger, so the controller already has the new value
        // when the trigger starts the animation.
        animator->SetFloat(kFireType, static_cast<float>(Random::Range(0, m_FireTypesCount)));
        animator->SetTrigger(kFire);
    }
    m_FireShake.Shake();
}

void FPHitscanAnimator::On_Reload() {
    // A controller may lack this parameter. The gun then reloads without an animation, because
    // C_Reload runs on its own timer and does not wait for the animator.
    if (Animator* animator = GetAnimator(); animator && animator->HasParameter(kReload))
        animator->SetTrigger(kReload);
}

}  // namespace cw
