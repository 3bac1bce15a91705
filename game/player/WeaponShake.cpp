/*
 * Builds fresh ShakeInstance values from configured settings and passes them to the camera
 * controller, so a shake's running fade does not touch the configuration.
 */
#include "game/player/WeaponShake.h"

#include <algorithm>

#include "game/player/FPCameraController.h"

namespace cw {

ShakeInstance WeaponShake::GetShakeInstance() const {
    ShakeInstance shake(m_Magnitude, m_Roughness, m_FadeInTime, m_FadeOutTime);
    shake.PositionInfluence = m_PositionInfluence;
    shake.RotationInfluence = m_RotationInfluence;
    shake.IsWeapon = true;
    return shake;
}

void WeaponShake::Shake() const {
    if (FPCameraController* camera = FPCameraController::Instance()) camera->Shake(GetShakeInstance());
}

ShakeInstance GenericShake::GetShakeInstance(float scale) const {
    ShakeInstance shake(m_Magnitude, m_Roughness, m_FadeInTime, m_FadeOutTime);
    shake.PositionInfluence = m_PositionInfluence;
    shake.RotationInfluence = m_RotationInfluence;
    // The floor applies to the scale, not the result: a scale of 0.2 becomes 0.5 with the default
    // floor, so magnitude 15 acts as 7.5. Nothing caps a large scale here.
    shake.SetScaleMagnitude(shake.ScaleMagnitude() * std::max(scale, m_MinMagnitudeScale));
    return shake;
}

void GenericShake::Shake(float scale) const {
    if (FPCameraController* camera = FPCameraController::Instance()) camera->Shake(GetShakeInstance(scale));
}

}  // namespace cw
