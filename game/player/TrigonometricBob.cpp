/*
 * Turns one cycle position, m_Time, into a view offset. While moving, CalculateBob samples the
 * offset and then advances the position, wrapping at 1; Cooldown first eases the position towards
 * a rest point and then samples.
 */
#include "game/player/TrigonometricBob.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace cw {

Vector3 TrigonometricBob::OffsetAt(float time) const {
    const float x = std::sin(2 * Mathf::kPi * HORIZONTAL_SPEED * time) * m_AmountX;
    // The height runs from 0 to twice m_AmountY: at time 0.25 the defaults give x = 0.2 and y =
    // 0.4.
    const float y = (1 - std::cos(2 * Mathf::kPi * VERTICAL_SPEED * time)) * m_AmountY;
    return {x, y, 0};
}

Vector3 TrigonometricBob::CalculateBob(float moveSpeed, float deltaTime) {
    if (!m_Enabled) return Vector3::Zero();
    m_Vector = OffsetAt(m_Time);
    m_Time = Mathf::Repeat(m_Time + m_Curve.Evaluate(m_Time) * m_Speed * moveSpeed * deltaTime, 1);
    return m_Vector;
}

Vector3 TrigonometricBob::Cooldown(float deltaTime) {
    if (!m_Enabled) return Vector3::Zero();
    m_Time = Mathf::Lerp(m_Time, GetBestCooldownValue(m_Time), m_CooldownSpeed * deltaTime);
    m_Vector = OffsetAt(m_Time);
    return m_Vector;
}

float TrigonometricBob::GetBestCooldownValue(float time) {
    if (time <= 0.25f) return 0;
    if (time < 0.75f) return time == 0.5f ? 0 : 0.5f;
    if (time == 0.75f) return 0;
    return 1;
}

}  // namespace cw
