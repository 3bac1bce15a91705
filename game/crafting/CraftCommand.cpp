/*
 * Turns the words of a craft command into a request to the inventory controller. The checks run in
 * order, from the words themselves through the item and its recipe to the materials, and the first
 * one to fail supplies the reply. The request is tried only after all of them pass, and it can
 * still be turned down there.
 */
#include "game/crafting/CraftCommand.h"

#include <charconv>
#include <string>

#include "engine/core/NumberText.h"
#include "game/crafting/CraftData.h"
#include "game/crafting/CraftingRules.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {
CommandResult Refused(const std::string& why) {
    return CommandResult::Failed("refused: " + why);
}
}  // namespace

CommandResult RunCraftCommand(const CommandArgs& args) {
    if (args.size() != 2) return Refused("usage: " + std::string(kCraftCommandUsage));
    const std::string& name = args[0];
    const std::string& countText = args[1];
    int count = 0;
    const auto [end, error] = std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // Parsing stops at the first character that does not fit, so "3x" leaves end short of the
    // text's end and is refused. A number too large for int sets the error, and 0 or -2 parses but
    // falls below 1.
    if (error != std::errc() || end != countText.data() + countText.size() || count < 1)
        return Refused("COUNT must be a whole number of 1 or more, not '" + countText + "'");

    InventoryController* controller = InventoryController::Instance();
    if (!controller || !controller->Database()) return Refused("there is no inventory");
    ItemDataPtr item;
    if (!controller->Database()->FindItemByName(name, item))
        return Refused("no item is named '" + name + "'");
    if (!item->IsCraftable() || !item->Recipe()) return Refused("'" + name + "' cannot be crafted");
    const ItemContainer* inventory = controller->FindCollection(InventoryController::kInventoryName);
    // A missing inventory container gets the same reply as a shortage.
    if (!inventory || !HasMaterialsFor(*item, count, *inventory))
        return Refused("not enough materials for " + FormatInt(count) + " " + name);
    if (!controller->CraftItem.Try(CraftData{item, count})) return Refused("the crafting queue is full");
    return CommandResult::Ok("accepted: " + FormatInt(count) + " " + name);
}

void RegisterCraftCommand(CommandRegistry& commands) {
    commands.Add(std::string(kCraftCommandUsage), RunCraftCommand);
}

}  // namespace cw
