/*
 * Keeps a transform clip as six independent scalar curves, written together by key and read back
 * one axis at a time.
 */
#include "engine/animation/TransformClip.h"

#include <algorithm>

namespace cw {
namespace {
float Sample(const AnimationCurve& curve, float time) {
    return curve.Evaluate(time);  // an empty curve reads 0
}
// Relies on the curve holding its keys in time order, so the last one is the latest.
float LastTime(const AnimationCurve& curve) {
    return curve.Keys().empty() ? 0.0f : curve.Keys().back().time;
}
}  // namespace

TransformClip& TransformClip::AddKey(float time, const Vector3& position, const Vector3& euler) {
    positionX.AddKey(time, position.x);
    positionY.AddKey(time, position.y);
    positionZ.AddKey(time, position.z);
    rotationX.AddKey(time, euler.x);
    rotationY.AddKey(time, euler.y);
    rotationZ.AddKey(time, euler.z);
    return *this;
}

Vector3 TransformClip::PositionAt(float time) const {
    return {Sample(positionX, time), Sample(positionY, time), Sample(positionZ, time)};
}

// Each angle is sampled as a plain number with no wrapping: keys at 350 and 10 lie 340 degrees
// apart, not 20.
Vector3 TransformClip::EulerAt(float time) const {
    return {Sample(rotationX, time), Sample(rotationY, time), Sample(rotationZ, time)};
}

float TransformClip::Duration() const {
    // Curves may end at different times; the latest wins, so ends of 0.5 and 0.2 give 0.5.
    return std::max({LastTime(positionX), LastTime(positionY), LastTime(positionZ), LastTime(rotationX),
                     LastTime(rotationY), LastTime(rotationZ)});
}

}  // namespace cw
