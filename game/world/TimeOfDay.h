#pragma once
// The world clock: a normalised time of day (0 midnight, 0.5 noon) that runs at a real-time
// day length and drives the sun, the moon, fog, ambient light and the sky, and the
// two-valued day/night state that spawners, sleeping bags and lamps read. Day is strictly
// between 06:00 and 18:00; both hours themselves count as night.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Handle.h"
#include "game/core/ET.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Value.h"

namespace cw {

class Light;
class Material;
class Transform;

class TimeOfDay : public MonoSingleton<TimeOfDay> {
public:
    static constexpr std::string_view kMissingLightsError =
        "The moon or sun are not assigned in the inspector! please assign them and restart the game.";

    TimeOfDay();

    /// Day or night, published once per crossing of 06:00 and 18:00.
    Value<ET::TimeOfDay> State;

    // Configured.
    Handle<Light> m_Sun;
    Handle<Light> m_Moon;
    bool m_StopTime = false;
    bool m_ShowGUI = false;
    /// The starting hour; afterwards the current whole hour (0 to 23).
    int m_CurrentHour = 6;
    /// Seconds of play per full day.
    int m_DayDuration = 900;
    Vector3 m_RotationAxis{1, 0, 0};
    FogMode m_FogMode = FogMode::ExponentialSquared;
    AnimationCurve m_FogIntensity;
    AnimationCurve m_SunIntensity;
    AnimationCurve m_MoonIntensity;
    AnimationCurve m_SkyboxBlend;
    Gradient m_FogColor;
    Gradient m_SunColor;
    Gradient m_MoonColor;
    /// Optional sky material; its "_Blend" follows m_SkyboxBlend.
    std::shared_ptr<Material> m_Skybox;
    /// Keeps the time in the store (TimeOfDaySave): resumes a stored time at start instead of
    /// the starting hour, writes it every m_SaveInterval seconds of game time, at quit and
    /// when the window loses the focus.
    bool m_KeepTimeInStore = false;
    float m_SaveInterval = 5;

    void Awake() override;
    void Update() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool hasFocus) override;

    float NormalizedTime() const { return m_NormalizedTime; }
    /// Wraps `time` into [0, 1) (negatives upwards; NaN gives 0) and updates the hour.
    void SetNormalizedTime(float time);
    int CurrentHour() const { return m_CurrentHour; }
    float TimeIncrement() const { return m_TimeIncrement; }
    /// Sets the day length in whole seconds (at least 1) and the increment with it.
    void SetDayDuration(int seconds);

    /// Day strictly between 0.25 and 0.75, night otherwise.
    static ET::TimeOfDay StateAt(float normalizedTime);
    /// "Time: 14 PM": the hour in 24-hour form, PM from noon on.
    static std::string TimeLabel(int hour, float normalizedTime);

private:
    /// Sun, moon, fog, ambient and sky for the current time.
    void ApplyLighting();
    void DrawOverlay();
    void SaveTime();

    ET::TimeOfDay m_InternalState = ET::TimeOfDay::Day;
    Transform* m_SunTransform = nullptr;
    Transform* m_MoonTransform = nullptr;
    float m_NormalizedTime = 0;
    float m_TimeIncrement = 0;
    float m_LastSaveTime = 0;
};

}  // namespace cw
