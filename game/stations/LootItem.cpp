/*
 * Turns one loot entry into items, either straight into the inventory or as a pickup cloned into
 * the world, drawing a fresh amount on each call.
 */
#include "game/stations/LootItem.h"

#include <cmath>
#include <memory>

#include "engine/core/Random.h"
#include "engine/scene/Engine.h"
#include "game/items/InventoryController.h"
#include "game/stations/ItemPickup.h"

namespace cw {

void LootItem::AddToInventory(int32_t& added, float amountFactor) const {
    added = 0;
    const int32_t drawn = Random::Range(m_MinAmount, m_MaxAmount);
    // Rounding up keeps small factors from losing the yield: 3 drawn at factor 0.5 gives 1.5, so 2
    // units. A factor of 0 gives 0 and adds nothing.
    const auto amount = static_cast<int32_t>(std::ceil(static_cast<float>(drawn) * amountFactor));
    if (amount < 1) return;
    if (InventoryController* inventory = InventoryController::Instance())
        inventory->AddItemToCollection(m_ItemName, amount, InventoryController::kInventoryName, added);
}

SceneObject* LootItem::CreatePickup(const Vector3& position, const Quaternion& rotation) const {
    InventoryController* inventory = InventoryController::Instance();
    const ItemDatabase* database = inventory ? inventory->Database() : nullptr;
    ItemDataPtr data;
    if (!database || !database->FindItemByName(m_ItemName, data) || data->WorldObject().empty())
        return nullptr;
    SceneObject* clone = Engine::Current().Instantiate(data->WorldObject(), position, rotation);
    if (!clone) return nullptr;
    if (auto* pickup = clone->GetComponent<ItemPickup>()) {
        const int32_t count = Random::Range(m_MinAmount, m_MaxAmount);
        // A stack the clone already holds keeps its kind and property values and only gets the
        // drawn count. A clone without an ItemPickup is returned as it is.
        if (pickup->ItemToAdd())
            pickup->ItemToAdd()->SetCurrentInStack(count);
        else
            pickup->SetItemToAdd(std::make_shared<SavableItem>(data, count));
    }
    return clone;
}

}  // namespace cw
