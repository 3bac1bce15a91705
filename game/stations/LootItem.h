#pragma once
// One entry of a loot table: an item kind by name, how likely it is against the other
// entries (read by the table's users), and the range of its amount (upper bound excluded).
// Mineable objects give it straight into the inventory; other users drop it as a pickup.

#include <cstdint>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace cw {

class SceneObject;

struct LootItem {
    std::string m_ItemName;
    float m_SpawnChance = 1;
    int32_t m_MinAmount = 1;
    int32_t m_MaxAmount = 2;

    const std::string& ItemName() const { return m_ItemName; }
    float SpawnChance() const { return m_SpawnChance; }

    /// Draws an amount from [min, max), scales it by `amountFactor` and rounds up; at least
    /// one unit goes to the container "Inventory" by first fit. `added` is what fitted.
    void AddToInventory(int32_t& added, float amountFactor) const;
    /// A clone of the item's world object at the pose, its pickup holding a drawn amount;
    /// null for an unknown item or one without a world object.
    SceneObject* CreatePickup(const Vector3& position, const Quaternion& rotation) const;
};

}  // namespace cw
