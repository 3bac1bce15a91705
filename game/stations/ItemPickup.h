#pragma once
// An item lying in the world. It holds one stack: either the configured default item,
// made when it wakes, or the very stack that was dropped into the world, so that picking
// it up gives back the same count and property values. Interacting with it moves the
// stack into the inventory; what does not fit stays lying here, so nothing is lost to a
// full inventory.

#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/InteractableObject.h"
#include "game/items/IItemPickup.h"
#include "game/items/ItemProperty.h"
#include "game/items/SavableItem.h"

namespace cw {

class ItemPickup : public InteractableObject, public IItemPickup {
public:
    enum class PickupMethod : int32_t { WalkOver = 0, OnInteract = 1 };

    /// {0}: the item's name, {1}: the units that went into the inventory.
    static constexpr std::string_view kPickedUpMessage = "Picked up <color=yellow>{0}</color> x {1}";
    static constexpr int kMessageLineHeight = 16;

    /// The stack this pickup gives (empty: none).
    const SavableItemPtr& ItemToAdd() const override { return m_ItemToAdd; }
    /// Makes `item` the stack this pickup gives.
    void SetItemToAdd(SavableItemPtr item) override { m_ItemToAdd = std::move(item); }

    /// Makes the default item from the inventory's database when `m_DefaultItem` names one.
    void Awake() override;
    /// For OnInteract pickups holding an item: first-fit into the container "Inventory";
    /// when anything went in, the destroy sound and the message, and the pickup is gone
    /// once all of it went in (the rest stays in the world).
    void OnInteract(PlayerEventHandler& player) override;

    // Configured.
    PickupMethod m_PickupMethod = PickupMethod::OnInteract;
    std::string m_DefaultItem;
    int32_t m_DefaultAmount = 1;
    ItemProperty::SoundClip m_OnDestroySound;
    float m_OnDestroyVolume = 0.5f;

private:
    SavableItemPtr m_ItemToAdd;
};

}  // namespace cw
