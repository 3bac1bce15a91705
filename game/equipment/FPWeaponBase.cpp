#include "game/equipment/FPWeaponBase.h"

#include "game/equipment/ItemWear.h"

namespace cw {

bool FPWeaponBase::TryAttackOnce(Camera*) {
    return false;
}

bool FPWeaponBase::TryAttackContinuously(Camera*) {
    return false;
}

void FPWeaponBase::WearDurability() {
    // Once the hands let go of the item (m_Durability cleared) a late use wears nothing.
    if (m_Durability) WearItem(Player(), m_CorrespondingItem);
}

}  // namespace cw
