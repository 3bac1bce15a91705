#pragma once
// The player's defense: the sum of the "Defense" property of every worn item, recomputed
// whenever the equipment changes.

#include <vector>

#include "engine/scene/Handle.h"
#include "game/core/PlayerBehaviour.h"
#include "game/items/ItemHolder.h"

namespace cw {

class InventoryController;

class PlayerStats : public PlayerBehaviour {
public:
    /// The inventory's equipment places (taken at start).
    std::vector<ItemHolderPtr> m_EquipmentHolders;

    /// Listener of the inventory's EquipmentChanged: Defense ← the sum over the holders.
    void On_EquipmentChanged(const ItemHolder& holder);

    /// The sum of the integer "Defense" property over the items in `holders`.
    static int SumDefense(const std::vector<ItemHolderPtr>& holders);

    void Start() override;
    void OnDestroy() override;

private:
    Handle<InventoryController> m_Inventory;
};

}  // namespace cw
