/*
 * Blends a held pose towards its target a step at a time, with a way to take over the state
 * another pose had reached.
 */
#include "game/equipment/TransformOffset.h"

#include "engine/math/Mathf.h"

namespace cw {

void TransformOffset::Reset() {
    m_CurrentPosition = Vector3{0, 0, 0};
    m_CurrentRotation = Vector3{0, 0, 0};
}

void TransformOffset::ContinueFrom(const Vector3& position, const Vector3& rotation) {
    m_CurrentPosition = position;
    m_CurrentRotation = rotation;
}

// Only the state reached is taken over; the targets and the speed remain this pose's own.
void TransformOffset::ContinueFrom(const TransformOffset& other) {
    ContinueFrom(other.m_CurrentPosition, other.m_CurrentRotation);
}

void TransformOffset::Update(float deltaTime, Vector3& position, Quaternion& rotation) {
    // At speed 5 and a step of 0.02 s this is 0.1, a tenth of the remaining way, so the motion
    // slows as it nears the target.
    const float t = m_LerpSpeed * deltaTime;
    m_CurrentPosition = Vector3::Lerp(m_CurrentPosition, m_Position, t);
    m_CurrentRotation = {Mathf::LerpAngle(m_CurrentRotation.x, m_Rotation.x, t),
                         Mathf::LerpAngle(m_CurrentRotation.y, m_Rotation.y, t),
                         Mathf::LerpAngle(m_CurrentRotation.z, m_Rotation.z, t)};
    position = m_CurrentPosition;
    rotation = Quaternion::Euler(m_CurrentRotation);
}

}  // namespace cw
