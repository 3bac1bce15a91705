#pragma once
// The recipe window's content: the inspected recipe's item, description, what a batch of
// the desired amount needs against what the inventory holds, the total time, and the
// amount controls; its craft control sends the request through the inventory
// controller's CraftItem. Materials the player is short of are marked in their rows and
// listed in one line.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/crafting/CraftingList.h"
#include "game/crafting/RecipeSlot.h"
#include "game/crafting/RequiredItemRow.h"
#include "game/crafting/reciptwindow.h"
#include "game/items/ItemData.h"

namespace cw {

class ItemContainer;
class Slot;

class RecipeInspector : public Component {
public:
    static constexpr std::string_view kNoCraftingListError =
        "Please assign the Crafting List in the inspector!";
    /// {0}: the batch's whole seconds.
    static constexpr std::string_view kTotalTimeFormat = "ETA: {0}s";
    /// {0}: the short materials, as "2 Wood, 1 Rope".
    static constexpr std::string_view kMissingFormat = "Missing: {0}";

    /// The slot whose recipe is shown (empty when none).
    RecipeSlot* InspectedSlot() const { return m_InspectedSlot.Get(); }
    const ItemDataPtr& InspectedItem() const { return m_InspectedItem; }
    int32_t CurrentDesiredAmount() const { return m_CurrentDesiredAmount; }

    /// Shows `item`'s recipe for the current desired amount.
    void ShowRecipeInfo(const ItemDataPtr& item);
    /// The craft, plus and minus controls.
    void Try_StartCrafting();
    void TryIncreaseAmount();
    void TryDecreaseAmount();
    /// Inspects `slot` as a click on it would (also with the pointer elsewhere).
    void Inspect(RecipeSlot& slot);

    void On_Slot_PointerUp(const PointerEventData& data, RecipeSlot& slot);
    void On_Slot_Deselect(const BaseEventData& data, RecipeSlot& slot);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Configured.
    Handle<ItemContainer> m_Inventory;
    Handle<CraftingList> m_CraftingList;
    Handle<reciptwindow> m_Window;
    int32_t m_MaxCraftAmount = 999;
    Handle<Text> m_ItemName;
    Handle<Text> m_Description;
    Handle<Text> m_TotalTime;
    Handle<Text> m_DesiredAmount;
    Handle<Text> m_MissingMaterials;  // optional
    Handle<Image> m_Icon;
    Handle<Text> m_IconLetter;  // optional
    std::vector<Handle<RequiredItemRow>> m_RequiredItemsTable;

private:
    void On_RecipesGenerated();
    void On_InventorySlotRefreshed(const Slot& slot);
    Routine C_CheckSelection();
    int32_t CountInInventory(const std::string& name) const;

    Handle<RecipeSlot> m_InspectedSlot;
    ItemDataPtr m_InspectedItem;
    int32_t m_CurrentDesiredAmount = 0;
    bool m_InventoryChanged = false;
};

}  // namespace cw
