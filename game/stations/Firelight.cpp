/*
 * Fades a light and lets it flicker, with two writers taking turns on the same light. Toggle
 * records the target state and starts the fade routine, while Update adds noise only once the fade
 * is over and the target is lit. m_IsInTransition keeps the two from overwriting each other.
 */
#include "game/stations/Firelight.h"

#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

namespace {
constexpr const char* kTransition = "C_Transition";
}

void Firelight::Awake() {
    m_Light = GameObject().GetComponent<cw::Light>();
}

void Firelight::Toggle(bool lit) {
    m_TargetState = lit;
    StopRoutine(kTransition);
    // A fade stopped midway does not reach its own last line, so the flag is cleared here.
    m_IsInTransition = false;
    StartRoutine(C_Transition(lit), kTransition);
}

Routine Firelight::C_Transition(bool lit) {
    m_IsInTransition = true;
    const double end = Time::NowPrecise() + m_ToggleDuration;
    const float duration = m_ToggleDuration > 0 ? m_ToggleDuration : 1e-6f;
    while (true) {
        if (cw::Light* light = m_Light.Get()) {
            const float step = Time::Delta();
            const float intensity = lit ? m_LightIntensity : 0.0f;
            const float range = lit ? m_LightRange : 0.0f;
            // A zero duration jumps straight to the end state.
            if (m_ToggleDuration <= 0) {
                light->SetIntensity(intensity);
                light->SetRange(range);
            } else {
                // Moves on from the light's present value, so a fade reversed midway does not
                // jump. With intensity 1 and duration 0.5, a frame of 0.1 s moves it by 0.2.
                light->SetIntensity(
                    Mathf::MoveTowards(light->Intensity(), intensity, step * m_LightIntensity / duration));
                light->SetRange(Mathf::MoveTowards(light->Range(), range, step * m_LightRange / duration));
            }
        }
        if (Time::NowPrecise() >= end) break;
        co_await NextFrame{};
    }
    // The last frame's step may fall short of the end state; the fade ends exactly there.
    if (cw::Light* light = m_Light.Get()) {
        light->SetIntensity(lit ? m_LightIntensity : 0.0f);
        light->SetRange(lit ? m_LightRange : 0.0f);
    }
    m_IsInTransition = false;
}

void Firelight::Update() {
    if (m_IsInTransition || !m_TargetState) return;
    cw::Light* light = m_Light.Get();
    if (!light) return;
    const float t = Time::Now();
    // Computed from the configured intensity each time, so the noise does not add up over frames.
    // The range is left alone.
    light->SetIntensity(m_LightIntensity + Mathf::PerlinNoise(t, t + 3) * m_IntensityNoise);
}

}  // namespace cw
