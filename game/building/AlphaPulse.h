#pragma once
// Moves a colour's alpha back and forth between two limits, one half-cycle per pulse.

#include "engine/math/Color.h"

namespace cw {

class AlphaPulse {
public:
    AlphaPulse() = default;
    AlphaPulse(const Color& color, float min, float max);

    /// Starts a half-cycle of `duration` seconds when idle, reversing at either limit.
    void StartPulse(float duration);
    /// The alpha of this frame (0 when no pulse runs).
    float UpdatePulse();
    void StopPulse();

    bool IsLerping() const { return m_IsLerping; }
    float Alpha() const { return m_ToPulse.a; }

private:
    bool m_IsLerping = false;
    bool m_PulsingAtMax = false;
    float m_PulseMin = 0;
    float m_PulseMax = 1;
    float m_LerpDuration = 0;
    float m_StartTime = 0;
    Color m_ToPulse;
};

}  // namespace cw
