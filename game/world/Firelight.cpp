/*
 * Fades a light's intensity and range with a routine and lets the intensity flicker from Update.
 * Toggle records the target and restarts the routine; while that runs, its transition flag keeps
 * Update from writing the same intensity.
 */
#include "game/world/Firelight.h"

#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

namespace {
constexpr const char* kTransition = "C_Transition";
}

void Firelight::Awake() {
    m_Light = Handle<Light>(GameObject().GetComponent<Light>());
}

void Firelight::Toggle(bool lit) {
    m_TargetState = lit;
    // Two fades running at once would pull the light in opposite directions.
    StopRoutine(kTransition);
    StartRoutine(C_Transition(lit), kTransition);
}

Routine Firelight::C_Transition(bool lit) {
    m_IsInTransition = true;
    const float end = Time::Now() + m_ToggleDuration;
    // Keeps the divisions below from dividing by zero when the duration is 0.
    const float duration = std::max(m_ToggleDuration, 1e-4f);
    while (Time::Now() < end) {
        if (Light* light = m_Light.Get()) {
            const float dt = Time::Delta();
            // The step covers the full intensity in one duration: at intensity 1 and 0.5 s, a 0.1
            // s frame moves it by 0.2.
            light->SetIntensity(Mathf::MoveTowards(light->Intensity(), lit ? m_LightIntensity : 0,
                                                   dt * m_LightIntensity / duration));
            light->SetRange(
                Mathf::MoveTowards(light->Range(), lit ? m_LightRange : 0, dt * m_LightRange / duration));
        }
        co_await NextFrame{};
    }
    // The last frame may end a little before the light got there; a fade always arrives.
    if (Light* light = m_Light.Get()) {
        light->SetIntensity(lit ? m_LightIntensity : 0);
        light->SetRange(lit ? m_LightRange : 0);
    }
    m_IsInTransition = false;
}

void Firelight::Update() {
    // A dark light must not flicker, or the noise would light it again.
    if (m_IsInTransition || !m_TargetState) return;
    Light* light = m_Light.Get();
    if (!light) return;
    const float now = Time::Now();
    light->SetIntensity(m_LightIntensity + Mathf::PerlinNoise(now, now + 3) * m_IntensityNoise);
}

}  // namespace cw
