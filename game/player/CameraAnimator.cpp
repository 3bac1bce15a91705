/*
 * Forwards the start and stop of the player's run activity to an animator bool; with no player at
 * Start, nothing is subscribed.
 */
#include "game/player/CameraAnimator.h"

#include "engine/animation/Animator.h"

namespace cw {

void CameraAnimator::Start() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    player->Run.AddStartListener(Activity::Listener::Bind<&CameraAnimator::OnStart_Run>(this));
    player->Run.AddStopListener(Activity::Listener::Bind<&CameraAnimator::OnStop_Run>(this));
}

void CameraAnimator::OnStart_Run() {
    // The handle is resolved at each event, so a missing animator just skips the update.
    if (Animator* animator = m_Animator.Get()) animator->SetBool(kRunParameter, true);
}

void CameraAnimator::OnStop_Run() {
    if (Animator* animator = m_Animator.Get()) animator->SetBool(kRunParameter, false);
}

}  // namespace cw
