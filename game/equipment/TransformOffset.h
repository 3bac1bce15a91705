#pragma once
// A pose of a held object (position and Euler angles) and the state blended towards it so
// far. Switching poses continues from the state the old one had reached.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

struct TransformOffset {
    float m_LerpSpeed = 5;
    /// Target position.
    Vector3 m_Position{0, 0, 0};
    /// Target Euler angles in degrees.
    Vector3 m_Rotation{0, 0, 0};
    Vector3 m_CurrentPosition{0, 0, 0};
    Vector3 m_CurrentRotation{0, 0, 0};

    const Vector3& CurrentPosition() const { return m_CurrentPosition; }
    const Vector3& CurrentRotation() const { return m_CurrentRotation; }

    /// Back to the rest pose (zero).
    void Reset();
    void ContinueFrom(const Vector3& position, const Vector3& rotation);
    void ContinueFrom(const TransformOffset& other);
    /// Blends on by m_LerpSpeed × dt (angles the short way round); the state reached.
    void Update(float deltaTime, Vector3& position, Quaternion& rotation);
    TransformOffset GetClone() const { return *this; }
};

}  // namespace cw
