/*
 * Advances a normalised time each frame and derives the world's look from it. Awake settles the
 * starting time, stored or configured, before publishing the first state; Update then moves the
 * time, applies the lighting, publishes a changed state and passes the time to GameController.
 * Time changes go through SetNormalizedTime, which keeps the hour in step with it. Both lights are
 * required, and without them the component disables itself.
 */
#include "game/world/TimeOfDay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DebugOverlay.h"
#include "game/core/GameController.h"
#include "game/world/TimeOfDaySave.h"

namespace cw {

TimeOfDay::TimeOfDay() : State(ET::TimeOfDay::Day) {}

ET::TimeOfDay TimeOfDay::StateAt(float t) {
    return t > 0.25f && t < 0.75f ? ET::TimeOfDay::Day : ET::TimeOfDay::Night;
}

std::string TimeOfDay::TimeLabel(int hour, float t) {
    return "Time: " + std::to_string(hour) + " " + (t >= 0.5f && t <= 1 ? "PM" : "AM");
}

void TimeOfDay::Awake() {
    GameObject().GetScene().GetEngine().GetServices().ProvideFirst(*this);
    if (!m_Sun || !m_Moon) {
        Log::Error(kMissingLightsError, Name());
        SetEnabled(false);
        return;
    }
    m_SunTransform = &m_Sun->GetTransform();
    m_MoonTransform = &m_Moon->GetTransform();
    // Hour 6 gives 0.25, which StateAt still counts as night, so a default start turns to day on
    // the first step forward.
    float start = static_cast<float>(m_CurrentHour) / 24;
    // A failed read leaves the start as computed from the hour.
    const bool resumed = m_KeepTimeInStore && TimeOfDaySave::TryRead(start);
    SetNormalizedTime(start);
    SetDayDuration(m_DayDuration);
    RenderSettings::SetFogMode(m_FogMode);
    m_InternalState = StateAt(m_NormalizedTime);
    State.Set(m_InternalState);
    GameController::SetNormalizedTime(m_NormalizedTime);
    // A resumed night is lit as night before the first frame is drawn: the ambient light
    // follows the sun's last intensity, which is still the level's built daylight here.
    if (resumed) {
        // The first call takes the ambient light from the old sun intensity and then sets the new
        // one; the second call picks that new one up.
        ApplyLighting();
        ApplyLighting();
    }
    m_LastSaveTime = Time::Now();
}

void TimeOfDay::SaveTime() {
    // Without both lights Awake returns before it reads the stored time, and saving then would
    // overwrite it with a time that was never set.
    if (m_KeepTimeInStore && m_Sun && m_Moon) TimeOfDaySave::Write(m_NormalizedTime);
}

void TimeOfDay::OnApplicationQuit() {
    SaveTime();
}

void TimeOfDay::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SaveTime();
}

void TimeOfDay::SetNormalizedTime(float time) {
    if (!std::isfinite(time)) time = 0;
    // Keeps the sign, so -0.25 stays -0.25 and the next line makes it 0.75, hour 18; 1.25 becomes
    // 0.25, hour 6.
    time = std::fmod(time, 1.0f);
    if (time < 0) time += 1;
    if (time >= 1) time = 0;  // a tiny negative rounds up to exactly 1
    m_NormalizedTime = time;
    m_CurrentHour = std::min(23, static_cast<int>(time * 24));
}

void TimeOfDay::SetDayDuration(int seconds) {
    m_DayDuration = std::max(1, seconds);
    // The share of a day that passes per second: 900 seconds give about 0.0011. The minimum of 1
    // above rules out a division by zero.
    m_TimeIncrement = 1.0f / static_cast<float>(m_DayDuration);
}

void TimeOfDay::Update() {
    // The cached transforms belong to the lights, so this test guards them as well.
    if (!m_Sun || !m_Moon) return;
    if (!m_StopTime) SetNormalizedTime(m_NormalizedTime + Time::Delta() * m_TimeIncrement);
    ApplyLighting();

    const ET::TimeOfDay state = StateAt(m_NormalizedTime);
    // Comparing with the last state published makes each crossing reach the listeners once, not on
    // each frame.
    if (state != m_InternalState) {
        m_InternalState = state;
        State.Set(state);
    }
    GameController::SetNormalizedTime(m_NormalizedTime);
    if (m_KeepTimeInStore && Time::Now() >= m_LastSaveTime + m_SaveInterval) {
        m_LastSaveTime = Time::Now();
        SaveTime();
    }
    if (m_ShowGUI) DrawOverlay();
}

void TimeOfDay::ApplyLighting() {
    const float t = m_NormalizedTime;
    Light& sun = *m_Sun;
    Light& moon = *m_Moon;
    // The intensity of the frame before, as the ambient light has always followed it.
    RenderSettings::SetAmbientIntensity(Mathf::Clamp(sun.Intensity(), 0.0f, 1.0f));
    RenderSettings::SetFogDensity(m_FogIntensity.Evaluate(t));
    RenderSettings::SetFogColor(m_FogColor.Evaluate(t));

    // Gives -90 degrees at midnight, 0 at 06:00 and 90 at noon.
    const float angle = t * 360 - 90;
    m_SunTransform->SetRotation(Quaternion::Euler(m_RotationAxis * angle));
    sun.SetIntensity(m_SunIntensity.Evaluate(t));
    sun.SetColor(m_SunColor.Evaluate(t));
    sun.SetEnabled(sun.Intensity() > 0);

    // The negated axis turns the moon against the sun, so at midnight it stands at the 90 degrees
    // the sun has at noon.
    m_MoonTransform->SetRotation(Quaternion::Euler(-m_RotationAxis * angle));
    moon.SetIntensity(m_MoonIntensity.Evaluate(t));
    moon.SetColor(m_MoonColor.Evaluate(t));
    moon.SetEnabled(moon.Intensity() > 0);

    if (m_Skybox) m_Skybox->SetFloat("_Blend", m_SkyboxBlend.Evaluate(t));
}

void TimeOfDay::DrawOverlay() {
    if (DebugOverlay::BeginWindow("Time of day")) {
        DebugOverlay::Toggle("Stop Time?", m_StopTime);
        DebugOverlay::Label(TimeLabel(m_CurrentHour, m_NormalizedTime).c_str());
        float time = m_NormalizedTime;
        // The slider moves the time just while the clock is stopped; otherwise its change is
        // dropped.
        if (DebugOverlay::SliderFloat("##time", time, 0, 1) && m_StopTime) SetNormalizedTime(time);
        DebugOverlay::Label(("Day Duration: " + std::to_string(m_DayDuration) + " seconds").c_str());
        int duration = m_DayDuration;
        // The slider reaches 0, which SetDayDuration raises to 1.
        if (DebugOverlay::SliderInt("##duration", duration, 0, 1000)) SetDayDuration(duration);
    }
    DebugOverlay::EndWindow();
}

}  // namespace cw
