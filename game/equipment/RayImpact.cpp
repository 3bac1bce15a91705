/*
 * Scales damage and impulse by one shared distance curve, so both fall off alike.
 */
#include "game/equipment/RayImpact.h"

#include <algorithm>
#include <cmath>

namespace cw {

AnimationCurve RayImpact::DefaultDistanceCurve() {
    AnimationCurve curve;
    curve.AddKey(0, 1);
    curve.AddKey(0.8f, 0.5f);
    curve.AddKey(1, 0);
    return curve;
}

float RayImpact::GetDamageAtDistance(float distance, float maxDistance) const {
    return ApplyCurveToValue(m_MaxDamage, distance, maxDistance);
}

float RayImpact::GetImpulseAtDistance(float distance, float maxDistance) const {
    return ApplyCurveToValue(m_MaxImpulse, distance, maxDistance);
}

float RayImpact::ApplyCurveToValue(float value, float distance, float maxDistance) const {
    // A negative reach counts by its size, which also keeps the bounds of the clamp in order.
    const float reach = std::fabs(maxDistance);
    // A weapon without reach reaches nothing (and must not divide by zero).
    if (reach <= 0) return 0;
    // With the defaults, 40 out of a reach of 50 is 0.8, the factor 0.5 and the damage 7.5.
    return value * m_DistanceCurve.Evaluate(std::clamp(distance, 0.0f, reach) / reach);
}

}  // namespace cw
