#pragma once
// A clip of transform curves: position offsets (metres) and Euler angle offsets (degrees)
// over the clip's time in seconds. A state that carries one poses the animator's pose
// target with it while it plays; a channel without keys stays at zero, so a clip that only
// turns leaves the position alone.
//
//   auto swing = std::make_shared<cw::TransformClip>();
//   swing->AddKey(0, {0, 0, 0}, {0, 0, 0}).AddKey(0.15f, {0, 0.05f, 0}, {-40, 0, 0})
//        .AddKey(0.5f, {0, 0, 0}, {0, 0, 0});
//   state.clip = swing;

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

struct TransformClip {
    AnimationCurve positionX, positionY, positionZ;
    AnimationCurve rotationX, rotationY, rotationZ;

    /// A key at `time` seconds on all six curves (builder style; a taken time is skipped).
    TransformClip& AddKey(float time, const Vector3& position, const Vector3& euler);
    /// The position offset at `time` seconds.
    Vector3 PositionAt(float time) const;
    /// The Euler angle offsets at `time` seconds.
    Vector3 EulerAt(float time) const;
    /// The time of the last key of any curve (0 for an empty clip).
    float Duration() const;
};

using TransformClipPtr = std::shared_ptr<const TransformClip>;

}  // namespace cw
