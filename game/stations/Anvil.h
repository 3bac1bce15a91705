#pragma once
// The anvil: restores the durability of a worn craftable item for a share of its recipe.
// The share grows with the wear (at least one of each material); the repair takes the worn
// share of the recipe's duration, then the item moves to the result slot at full durability
// and the materials leave the inventory. Stopping a repair early costs nothing.
//
// A repaired item never replaces one already in the result slot: a repair does not start
// while the result slot is occupied, and if it fills meanwhile the repaired item stays in
// the input slot.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/core/Activity.h"
#include "game/core/IInventoryTrigger.h"
#include "game/core/InteractableObject.h"
#include "game/core/Message.h"
#include "game/core/Value.h"
#include "game/items/ItemHolder.h"
#include "game/items/Recipe.h"

namespace cw {

class ItemContainer;
class Slot;

class Anvil : public InteractableObject, public IInventoryTrigger {
public:
    static constexpr float UPDATE_INTERVAL = 0.1f;
    /// Game time a step may fall short of 0.1 s by rounding and still count as due.
    static constexpr double kStepSlack = 1e-5;
    static constexpr std::string_view kDurability = "Durability";

    /// The recipe and the durability value of the item in the input.
    struct ItemToRepair {
        RecipePtr Recipe;
        ItemProperty::Value* DurabilityProperty = nullptr;
    };
    /// One material of the current repair.
    struct RequiredItem {
        std::string Name;
        int32_t Needs = 0;
        int32_t Has = 0;
        bool HasEnough() const { return Has >= Needs; }
    };

    /// Scene-save id (-1 until the placement is saved or loaded).
    int32_t id = -1;
    /// The running repair; it ends only by a forced stop.
    Activity Repairing;
    /// Elapsed ÷ required repair time.
    Value<float> RepairProgress{0.0f};
    /// The input holds an item that can and needs to be repaired.
    Value<bool> InputItemReadyForRepair{false};
    Message<> RepairFinished;

    const ItemHolderPtr& InputHolder() const { return m_InputHolder; }
    const ItemHolderPtr& ResultHolder() const { return m_ResultHolder; }
    const ItemToRepair& InputItem() const { return m_InputItem; }
    const std::vector<RequiredItem>& RequiredItems() const { return m_RequiredItems; }
    float RequirementRatio() const { return m_RequirementRatio; }

    void OnInteract(PlayerEventHandler& player) override;

    /// The materials of a repair from `durabilityRatio` by `recipe`, counted against the inventory.
    void CalculateRequiredItems(const Recipe& recipe, float durabilityRatio);
    /// True when every material is at hand; otherwise stops a running repair.
    bool HasRequiredItems();

    void SetID(int32_t newId) { id = newId; }
    /// Asks the scene save to write this anvil's contents under its id.
    void SaveItems();
    /// Fills the input and the result holder once they exist; an id of -1 leaves one empty.
    /// The input record carries a durability, not a count: the input gets one item whose
    /// "Durability" is set to `inputDurability` (when the item has one and it is not negative).
    void SetItems(int32_t inputId, float inputDurability, int32_t resultId, int32_t resultAmount);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool TryStart_Repairing();
    void OnStop_Repairing();
    void On_RepairFinished();
    void On_InputHolderUpdated(const ItemHolder& holder);
    void On_InventorySlotRefreshed(const Slot& slot);

    // Configured.
    float m_RequirementRatio = 0.6f;

private:
    /// The inventory container, looked up once it exists.
    ItemContainer* Inventory();
    float DurabilityRatio() const;
    bool AllEnough() const;
    Routine C_Repair();
    Routine C_SetItems(int32_t inputId, float inputDurability, int32_t resultId, int32_t resultAmount);

    ItemHolderPtr m_InputHolder;
    ItemHolderPtr m_ResultHolder;
    ItemToRepair m_InputItem;
    std::vector<RequiredItem> m_RequiredItems;
    Handle<ItemContainer> m_Inventory;
    SavableItemPtr m_Repaired;  // the item whose durability the running repair restores
};

}  // namespace cw
