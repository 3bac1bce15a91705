/*
 * Sums the distance covered on the ground and plays a sound of the surface below whenever the sum
 * exceeds the current step length. Jump and landing events play their own sounds, and a hard
 * landing restarts the sum. All three paths share one downward ray query and stay silent when it
 * finds no surface.
 */
#include "game/player/FootstepPlayer.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/math/Ray.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/surfaces/SurfaceDatabase.h"

namespace cw {

// Without the audio utilities the jump and landing events are still heard, but both foot sources
// stay unset.
void FootstepPlayer::Start() {
    PlayerEventHandler* player = Player();
    if (!player) return;
    player->Jump.AddStartListener(Activity::Listener::Bind<&FootstepPlayer::OnStart_PlayerJump>(this));
    player->Land.AddListener(Message<float>::Listener::Bind<&FootstepPlayer::On_PlayerLanded>(this));
    if (AudioUtils* audio = GameController::Audio()) {
        m_LeftFootSource = Handle<AudioSource>(audio->CreateAudioSource(
            std::string(kLeftFootName), &GetTransform(), {-0.2f, 0, 0}, false, 1, 3));
        m_RightFootSource = Handle<AudioSource>(audio->CreateAudioSource(
            std::string(kRightFootName), &GetTransform(), {0.2f, 0, 0}, false, 1, 3));
    }
}

void FootstepPlayer::FixedUpdate() {
    PlayerEventHandler* player = Player();
    if (!player || !player->IsGrounded.Get()) return;
    // At a steady speed of 4 and a step length of 1.7, a footstep falls about every 0.43 s. Time
    // in the air adds nothing but keeps the sum.
    m_AccumulatedDistance += player->Velocity.Get().Magnitude() * Time::Delta();
    if (m_AccumulatedDistance > GetStepLength()) {
        PlayFootstep();
        m_AccumulatedDistance = 0;
    }
}

float FootstepPlayer::GetStepLength() {
    PlayerEventHandler* player = Player();
    return player && player->Run.Active() ? m_RunStepLength : m_WalkStepLength;
}

float FootstepPlayer::GetVolumeFactor() {
    PlayerEventHandler* player = Player();
    return player && player->Run.Active() ? m_RunVolumeFactor : m_WalkVolumeFactor;
}

SurfaceData* FootstepPlayer::GetDataFromBelow() {
    const auto& surfaces = GameController::SurfaceDatabase();
    if (!surfaces) {
        Log::Warning(kNoSurfaceDatabase);
        return nullptr;
    }
    // Raising the origin by 0.1 keeps it off the ground the player stands on; the ray of length 1
    // then reaches 0.9 below the player's position.
    const Ray down{GetTransform().Position() + Vector3{0, 0.1f, 0}, Vector3{0, -1, 0}};
    return surfaces->GetSurfaceData(down, 1, m_Mask);
}

void FootstepPlayer::PlayFootstep() {
    SurfaceData* surface = GetDataFromBelow();
    // Returning before the switch means a step without a surface uses up no foot, so the heard
    // steps keep alternating. The first comes from the right, since the stored foot starts as
    // Left.
    if (!surface) return;
    AudioSource* source = nullptr;
    if (m_LastFroundedFoot == FootType::Left) {
        source = m_RightFootSource.Get();
        m_LastFroundedFoot = FootType::Right;
    } else {
        source = m_LeftFootSource.Get();
        m_LastFroundedFoot = FootType::Left;
    }
    surface->m_FootstepSounds.Play(m_FootstepSelectionMethod, source, GetVolumeFactor());
}

AudioSource* FootstepPlayer::LeftFootSource() const {
    return m_LeftFootSource.Get();
}

AudioSource* FootstepPlayer::RightFootSource() const {
    return m_RightFootSource.Get();
}

void FootstepPlayer::OnStart_PlayerJump() {
    if (SurfaceData* surface = GetDataFromBelow())
        surface->PlaySound(ItemSelectionMethod::RandomlyButExcludeLast, SoundType::Jump, 1,
                           m_AudioSource.Get());
}

void FootstepPlayer::On_PlayerLanded(float landingSpeed) {
    SurfaceData* surface = GetDataFromBelow();
    if (!surface || landingSpeed < m_LandSpeedThreeshold) return;
    surface->PlaySound(ItemSelectionMethod::RandomlyButExcludeLast, SoundType::Land, 1, m_AudioSource.Get());
    // Puts a full step length between the landing sound and the next footstep; a landing below the
    // threshold has returned above and keeps its distance.
    m_AccumulatedDistance = 0;
}

}  // namespace cw
