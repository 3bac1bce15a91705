#pragma once
// Configured camera shakes. A WeaponShake makes weapon instances (a constant kick on the
// first axis); a GenericShake makes noise instances whose magnitude the caller scales, but
// never below `m_MinMagnitudeScale`. `Shake` hands a new instance to the scene's camera
// controller.

#include "engine/math/Vector3.h"
#include "game/player/ShakeInstance.h"

namespace cw {

struct WeaponShake {
    float m_Magnitude = 15;
    float m_Roughness = 3;
    Vector3 m_PositionInfluence{0.01f, 0.01f, 0.01f};
    Vector3 m_RotationInfluence{0.8f, 0.5f, 0.5f};
    float m_FadeInTime = 0.2f;
    float m_FadeOutTime = 0.3f;

    ShakeInstance GetShakeInstance() const;
    /// Adds a new instance to the scene's camera controller (nothing when there is none).
    void Shake() const;
};

struct GenericShake : WeaponShake {
    float m_MinMagnitudeScale = 0.5f;

    ShakeInstance GetShakeInstance(float scale) const;
    void Shake(float scale) const;
};

}  // namespace cw
