#pragma once
// What a bullet does at a distance: full damage and push up close, falling off along a
// curve to nothing at the weapon's reach.

#include "engine/math/AnimationCurve.h"

namespace cw {

struct RayImpact {
    float m_MaxDamage = 15;
    float m_MaxImpulse = 15;
    /// Factor over the distance as a fraction of the reach: full at 0, half at 0.8, none at 1.
    AnimationCurve m_DistanceCurve = DefaultDistanceCurve();

    static AnimationCurve DefaultDistanceCurve();

    float GetDamageAtDistance(float distance, float maxDistance) const;
    float GetImpulseAtDistance(float distance, float maxDistance) const;
    /// `value` scaled by the curve at distance ÷ reach (the distance clamped into the reach).
    float ApplyCurveToValue(float value, float distance, float maxDistance) const;
};

}  // namespace cw
