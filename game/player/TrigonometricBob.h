#pragma once
// A head bob made of two sine waves: the side sway runs once per cycle, the up-and-down
// twice, so the view dips at every step. The cycle advances with the move speed; when the
// player stops it eases towards the nearest rest point, where the offset is zero.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"

namespace cw {

struct TrigonometricBob {
    static constexpr float HORIZONTAL_SPEED = 1;
    static constexpr float VERTICAL_SPEED = 2;

    bool m_Enabled = true;
    float m_Speed = 0.18f;
    float m_CooldownSpeed = 5;
    float m_AmountX = 0.2f;
    float m_AmountY = 0.2f;
    /// Advance rate over the cycle (0..1).
    AnimationCurve m_Curve = AnimationCurve::Linear(0, 1, 1, 1);
    /// Position in the cycle, 0..1.
    float m_Time = 0;
    /// The last offset.
    Vector3 m_Vector;

    float Time() const { return m_Time; }

    /// The offset at the current cycle position, then advances the cycle by speed × dt.
    Vector3 CalculateBob(float moveSpeed, float deltaTime);
    /// Eases the cycle towards its nearest rest point and returns the offset there.
    Vector3 Cooldown(float deltaTime);
    /// The rest point the cycle position `time` settles at.
    static float GetBestCooldownValue(float time);
    TrigonometricBob GetClone() const { return *this; }

private:
    Vector3 OffsetAt(float time) const;
};

}  // namespace cw
