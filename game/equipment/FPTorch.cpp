/*
 * Drives the torch's light, flame and burning sound. Drawing and holstering each stop the fade in
 * progress and start C_ToggleTorch in their own direction. The routine holds m_IsInTransition for
 * as long as it runs, which keeps the flicker in Update from overwriting the intensity being
 * faded.
 */
#include "game/equipment/FPTorch.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"

namespace cw {

void FPTorch::Start() {
    // The first time the torch is in the hands.
    if (Light* light = m_Light.Get()) {
        light->SetIntensity(m_LightIntensity);
        light->SetRange(m_LightRange);
    }
}

void FPTorch::Update() {
    if (m_IsInTransition) return;
    if (Light* light = m_Light.Get()) {
        const float t = Time::Now();
        // Sampling the noise along a line that moves with time makes the light waver smoothly
        // instead of jumping from frame to frame.
        light->SetIntensity(m_LightIntensity + Mathf::PerlinNoise(t, t + 3) * m_IntensityNoise);
    }
}

void FPTorch::On_Draw(const SavableItemPtr& item) {
    FPObject::On_Draw(item);
    // An unfinished fade must go first, or two routines would pull the light towards opposite
    // targets. The new one carries on from the intensity and range reached so far.
    StopAllRoutines();
    StartRoutine(C_ToggleTorch(true), "C_ToggleTorch");
}

void FPTorch::On_Holster() {
    FPObject::On_Holster();
    if (!GameObject().ActiveSelf()) return;
    StopAllRoutines();
    StartRoutine(C_ToggleTorch(false), "C_ToggleTorch");
}

Routine FPTorch::C_ToggleTorch(bool on) {
    m_IsInTransition = true;
    // A duration of zero or less becomes 0.001 s, which keeps the divisions below finite and makes
    // the fade all but instant.
    const float duration = m_LightDrawDuration > 0 ? m_LightDrawDuration : 0.001f;
    if (ParticleSystem* flame = m_MainSystem.Get()) {
        if (on)
            flame->Play(true);
        else
            flame->Stop(true);
    }
    if (AudioSource* source = m_AudioSource.Get()) {
        // A sound still playing from an interrupted fade-out is not restarted; its volume just
        // turns round.
        if (on && !source->IsPlaying()) source->Play();
        if (AudioUtils* audio = GameController::Audio())
            audio->LerpVolumeOverTime(source, on ? m_Volume : 0.0f, 1 / duration);
        else
            source->SetVolume(on ? m_Volume : 0.0f);
    }
    const float endTime = Time::Now() + duration;
    while (Time::Now() < endTime) {
        if (Light* light = m_Light.Get()) {
            const float dt = Time::Delta();
            // The step covers the full intensity in one duration: with the defaults 2 and 0.5 s
            // that is 4 per second, or 0.08 in a frame of 0.02 s.
            light->SetIntensity(Mathf::MoveTowards(light->Intensity(), on ? m_LightIntensity : 0.0f,
                                                   dt * m_LightIntensity / duration));
            light->SetRange(
                Mathf::MoveTowards(light->Range(), on ? m_LightRange : 0.0f, dt * m_LightRange / duration));
        }
        co_await NextFrame{};
    }
    // Both reach their targets when the fade ends, whatever the frame times were.
    if (Light* light = m_Light.Get()) {
        light->SetIntensity(on ? m_LightIntensity : 0.0f);
        light->SetRange(on ? m_LightRange : 0.0f);
    }
    m_IsInTransition = false;
}

}  // namespace cw
