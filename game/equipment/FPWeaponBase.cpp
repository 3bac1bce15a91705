#include "game/equipment/FPWeaponBase.h"

namespace cw {

bool FPWeaponBase::TryAttackOnce(Camera*) {
    return false;
}

bool FPWeaponBase::TryAttackContinuously(Camera*) {
    return false;
}

void FPWeaponBase::WearDurability() {
    ItemProperty::Value* durability = m_Durability;
    if (!durability || durability->PayloadType() != ItemProperty::Type::Float) return;
    ItemProperty::Float value = durability->Float();
    value.SetCurrent(value.Current() - 1);
    durability->SetValue(ItemProperty::Type::Float, value);
    // A value that is not a whole number skips 0 and the item is kept.
    if (value.Current() == 0)
        if (PlayerEventHandler* player = Player()) player->DestroyEquippedItem.Try();
}

}  // namespace cw
