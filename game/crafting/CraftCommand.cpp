#include "game/crafting/CraftCommand.h"

#include <charconv>

#include "engine/core/NumberText.h"
#include "game/crafting/CraftData.h"
#include "game/crafting/CraftingRules.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {
CraftCommandResult Refused(std::string why) {
    return {false, "craft refused: " + std::move(why)};
}
}  // namespace

CraftCommandResult RunCraftCommand(const std::vector<std::string>& args) {
    if (args.size() < 2) return Refused("usage: " + std::string(kCraftCommandUsage));
    std::string name;
    for (size_t i = 0; i + 1 < args.size(); ++i) name += (i ? " " : "") + args[i];
    const std::string& countText = args.back();
    int count = 0;
    const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (error != std::errc() || end != countText.data() + countText.size() || count < 1)
        return Refused("COUNT must be a whole number of 1 or more, not '" + countText + "'");

    InventoryController* controller = InventoryController::Instance();
    if (!controller || !controller->Database()) return Refused("there is no inventory");
    ItemDataPtr item;
    if (!controller->Database()->FindItemByName(name, item)) return Refused("no item named '" + name + "'");
    if (!item->IsCraftable() || !item->Recipe()) return Refused("'" + name + "' cannot be crafted");
    const ItemContainer* inventory = controller->FindCollection(InventoryController::kInventoryName);
    if (!inventory || !HasMaterialsFor(*item, count, *inventory))
        return Refused("not enough materials for " + FormatInt(count) + " " + name);
    if (!controller->CraftItem.Try(CraftData{item, count})) return Refused("the crafting queue is full");
    return {true, "craft accepted: " + FormatInt(count) + " " + name};
}

}  // namespace cw
