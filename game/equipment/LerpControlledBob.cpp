/*
 * Moves Value through two ramps of equal length, one out and one back, for others to read between
 * physics steps.
 */
#include "game/equipment/LerpControlledBob.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"

namespace cw {

Routine LerpControlledBob::DoBobCycle(float displacement) {
    const float duration = m_MaxBobDuration * m_DurationCurve.Evaluate(displacement);
    const float amount = m_MaxBobAmount * m_DisplacementCurve.Evaluate(displacement);
    float t = 0;
    // A duration of 0 skips both loops, so nothing is divided by it.
    while (t < duration) {
        Value = Mathf::Lerp(0, amount, t / duration);
        t += Time::FixedDelta();
        co_await WaitForFixedUpdate{};
    }
    t = 0;
    while (t < duration) {
        Value = Mathf::Lerp(amount, 0, t / duration);
        t += Time::FixedDelta();
        co_await WaitForFixedUpdate{};
    }
    // The ramp ends short of 0: with a duration of 0.1 and steps of 0.04 its last value is a fifth
    // of the amount.
    Value = 0;
}

}  // namespace cw
