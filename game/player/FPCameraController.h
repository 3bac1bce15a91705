#pragma once
// The camera holder of the first-person view (one per scene): after all updates it sums the
// running camera shakes into a position and rotation offset and adds the walking and
// running head bob. Weapons, placement, heavy hits and hard landings add shakes.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "game/core/HealthEventData.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PlayerEventHandler.h"
#include "game/player/ShakeInstance.h"
#include "game/player/TrigonometricBob.h"
#include "game/player/WeaponShake.h"

namespace cw {

class FPCameraController : public MonoSingleton<FPCameraController> {
public:
    /// Influences given to shakes added without their own (zero influences).
    Vector3 m_DefaultPosInfluence{0.15f, 0.15f, 0.15f};
    Vector3 m_DefaultRotInfluence{1, 1, 1};
    /// The player whose health changes and landings shake the camera.
    Handle<PlayerEventHandler> m_Player;
    TrigonometricBob m_WalkHeadbob;
    TrigonometricBob m_RunHeadbob;
    GenericShake m_DamageShake;
    WeaponShake m_LandShake;
    /// Landing speed (m/s) above which the landing shake plays.
    float m_LandThreeshold = 3;

    /// Appends a running shake; returns the stored instance.
    ShakeInstance& Shake(const ShakeInstance& shake);
    const std::vector<ShakeInstance>& ShakeInstances() const { return m_ShakeInstances; }
    const Vector3& PositionAddShake() const { return m_PositionAddShake; }
    const Vector3& RotationAddShake() const { return m_RotationAddShake; }
    const Vector3& PositionAddBob() const { return m_PositionAddBob; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void OnSuccess_PlayerHealthChanged(const HealthEventData& data);
    void On_PlayerLanded(const float& landingSpeed);

private:
    Vector3 m_PositionAddShake;
    Vector3 m_RotationAddShake;
    Vector3 m_PositionAddBob;
    Vector3 m_RotationAddBob;
    std::vector<ShakeInstance> m_ShakeInstances;
    Handle<PlayerEventHandler> m_ListeningTo;
};

}  // namespace cw
