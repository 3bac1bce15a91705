#pragma once
// The dip of a held object on landing: down to an amount and back over a duration, both
// read from curves over the landing's strength (0..1 for landing speeds up to the maximum).

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Routine.h"

namespace cw {

struct LerpControlledBob {
    /// The current dip.
    float Value = 0;
    float m_MaxBobDuration = 0;
    float m_MaxBobAmount = 0;
    AnimationCurve m_DurationCurve;
    AnimationCurve m_DisplacementCurve;

    /// Out to the amount and back, one physics step at a time; ends at 0. The record must
    /// outlive the routine (run it on the component that holds it).
    Routine DoBobCycle(float displacement);
};

}  // namespace cw
