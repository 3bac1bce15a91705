#include "game/equipment/FPObject.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace cw {

void FPObject::Awake() {
    GameObject().SetActive(false);
}

void FPObject::On_Draw(const SavableItemPtr& item) {
    m_IsEnabled = true;
    m_CorrespondingItem = item;
    m_LastDrawTime = Time::Now();
    m_Durability = item ? item->GetPropertyValue(kDurabilityProperty) : nullptr;
    Draw.Send();
}

void FPObject::On_Holster() {
    m_IsEnabled = false;
    m_CorrespondingItem.reset();
    // The value lives in the item: once the item is let go it must not be written to.
    m_Durability = nullptr;
    Holster.Send();
}

}  // namespace cw
