#pragma once
// The equipment manager: answers the player's requests to change the held item (holster,
// wait, draw the held object named like the item), to attack and to aim, and refuses them
// while running, on a ladder, with the inventory open, right after a draw, or pressed
// against an object with a weapon that forbids it. The held objects are its descendants.

#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "game/core/PlayerBehaviour.h"
#include "game/items/SavableItem.h"

namespace cw {

class Camera;
class FPObject;
class FPWeaponBase;
class SceneObject;

class FPManager : public PlayerBehaviour {
public:
    /// The view camera: weapons aim through its centre; aiming a firearm narrows its view.
    Handle<Camera> m_WorldCamera;
    /// The camera that draws the held objects (its view follows the drawn object's).
    Handle<Camera> m_FPCamera;
    float m_NormalFOV = 75;
    float m_AimFOV = 45;
    /// Degrees per second.
    float m_FOVSetSpeed = 30;
    float m_AimSpeedMultiplier = 0.6f;
    /// After a draw, no attack and no aiming for this long (seconds).
    float m_DrawTime = 0.7f;
    /// Delay from the start of a holster to the draw of the next object (seconds).
    float m_HolsterTime = 0.5f;

    void Awake() override;
    void Update() override;

    /// The object in the hands (null when empty).
    FPObject* EquippedObject() const;
    /// The same object when it is a weapon, else null.
    FPWeaponBase* EquippedWeapon() const;
    /// Every held object under the manager, in hierarchy order.
    const std::vector<Handle<FPObject>>& Objects() const { return m_Objects; }

    /// The tryer of the hub's ChangeEquippedItem; always succeeds.
    bool Try_ChangeEquippedItem(SavableItemPtr& item, bool& instantly);
    /// Behind AttackOnce (false) and AttackContinuously (true).
    bool OnTry_Attack(bool continuously);
    /// A start tryer of Aim.
    bool TryStart_Aim();

private:
    void TryEquipItem();
    void TryDisableObject(SceneObject* object, bool isCurrent);
    void StartSetFOV(float target);
    Routine C_SetFOV(float target);
    bool InventoryOpen() const;

    bool TryAttackOnce() { return OnTry_Attack(false); }
    bool TryAttackContinuously() { return OnTry_Attack(true); }

    std::vector<Handle<FPObject>> m_Objects;
    Handle<FPObject> m_EquippedObject;
    Handle<FPWeaponBase> m_EquippedWeapon;
    float m_NextTimeCanEquip = 0;
    bool m_WaitingToEquip = false;
    bool m_WaitingToDisable = false;
    float m_NextTimeCanDisable = 0;
    RoutineId m_FOVSetter = 0;  // the running field-of-view routine (0: none)

    void OnStop_Aim();
    void OnStop_Sleep();
    void OnChanged_IsCloseToAnObject();
};

}  // namespace cw
