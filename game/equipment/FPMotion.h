#pragma once
// The motion of a held object in the view: its pivot lags behind the look, bobs with
// walking, running and aiming, dips on landing and takes the pose of what the player does
// (running, aiming, on a ladder, in the air, pressed against a wall). It rewrites the
// pivot's local pose from zero every frame; the model below the pivot is left to the
// held object's animations.

#include "engine/scene/Handle.h"
#include "game/core/PlayerBehaviour.h"
#include "game/equipment/LerpControlledBob.h"
#include "game/equipment/Sway.h"
#include "game/equipment/TransformOffset.h"
#include "game/player/TrigonometricBob.h"

namespace cw {

class FPObject;
class FPWeaponBase;
class SceneObject;

class FPMotion : public PlayerBehaviour {
public:
    /// The name of the object the pivot is put under.
    static constexpr std::string_view kRootName = "Root";

    /// The visible model of the held object.
    Handle<SceneObject> m_Model;
    /// The point about which the model sways and is offset.
    Handle<SceneObject> m_Pivot;
    Sway m_MovementSway;
    Sway m_RotationSway;
    TrigonometricBob m_WalkBob;
    TrigonometricBob m_AimBob;
    TrigonometricBob m_RunBob;
    LerpControlledBob m_LandBob;
    /// Landing speed (m/s) that maps to displacement 1 on the landing bob's curves.
    float m_MaxLandSpeed = 12;
    TransformOffset m_IdleOffset;
    TransformOffset m_RunOffset;
    TransformOffset m_AimOffset;
    TransformOffset m_OnLadderOffset;
    TransformOffset m_JumpOffset;
    TransformOffset m_TooCloseOffset;

    void Awake() override;
    void Update() override;

    /// The pose in use.
    const TransformOffset* CurrentOffset() const { return m_CurrentOffset; }
    void TryChangeOffset(TransformOffset& offset);

private:
    void SetupTransforms();
    bool TooClose(const PlayerEventHandler& player) const;

    Handle<FPObject> m_Object;
    Handle<FPWeaponBase> m_Weapon;
    TransformOffset* m_CurrentOffset = &m_IdleOffset;
    bool m_HolsterActive = false;

    void On_Draw();
    void On_Holster();
    void On_Land(const float& landSpeed);
};

}  // namespace cw
