#pragma once
// Base of every held weapon: the equipment manager passes it the attacks it allowed, and
// each use that went off wears the drawn item's durability.

#include "game/core/Message.h"
#include "game/equipment/FPObject.h"

namespace cw {

class Camera;

class FPWeaponBase : public FPObject {
public:
    /// Sent after every attack that went off.
    Message<> m_Attack;
    /// Whether the weapon may attack and aim while the view ray is close to an object.
    bool m_UseWhileNearObjects = true;

    Message<>& Attack() { return m_Attack; }
    bool UseWhileNearObjects() const { return m_UseWhileNearObjects; }

    /// An attack on the frame the control went down; true when it went off.
    virtual bool TryAttackOnce(Camera* camera);
    /// An attack on every frame the control is held; true when it went off.
    virtual bool TryAttackContinuously(Camera* camera);
    /// True for firearms: aiming them zooms the world camera.
    virtual bool ZoomsWhileAiming() const { return false; }

    /// One use: the drawn item's durability loses a point (announced through the value); at 0
    /// or below the item is used up (see WearItem). Nothing without durability, nor once the
    /// hands have let go of the item.
    void WearDurability();
};

}  // namespace cw
