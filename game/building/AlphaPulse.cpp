/*
 * Fades alpha towards the limit StartPulse picked, one step per UpdatePulse call, until reaching
 * it ends the pulse.
 */
#include "game/building/AlphaPulse.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace cw {

AlphaPulse::AlphaPulse(const Color& color, float min, float max)
    : m_PulseMin(min), m_PulseMax(max), m_ToPulse(color) {}

void AlphaPulse::StartPulse(float duration) {
    if (m_StartTime != 0 || m_IsLerping) return;
    m_LerpDuration = duration;
    m_StartTime = Time::Now();
    m_IsLerping = true;
    // Between the limits, as after an early StopPulse, the previous direction stays.
    if (m_ToPulse.a == m_PulseMax)
        m_PulsingAtMax = false;
    else if (m_ToPulse.a == m_PulseMin)
        m_PulsingAtMax = true;
}

float AlphaPulse::UpdatePulse() {
    if (!m_IsLerping) return 0;
    const float target = m_PulsingAtMax ? m_PulseMax : m_PulseMin;
    const float t = m_LerpDuration > 0 ? Mathf::Clamp01((Time::Now() - m_StartTime) / m_LerpDuration) : 1.0f;
    // Each step starts from the alpha already moved: going from 0 to 1, t of 0.5 then 0.75 gives
    // 0.5 then 0.875.
    m_ToPulse.a = t >= 1 ? target : Mathf::Lerp(m_ToPulse.a, target, t);
    if (m_ToPulse.a == target) StopPulse();
    return m_ToPulse.a;
}

void AlphaPulse::StopPulse() {
    m_IsLerping = false;
    m_StartTime = 0;
}

}  // namespace cw
