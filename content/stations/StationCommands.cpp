/*
 * Moves items from the inventory into the open station's slot for the `put` command. The arguments
 * are checked first, then the target slot is found through the station screens, and last the
 * inventory's holders are walked in order until the count is reached or the slot takes no more. A
 * failed check returns before a holder has been touched. Moving fewer than asked still succeeds,
 * and the answer names the number really moved.
 */
#include "content/stations/StationCommands.h"

#include <algorithm>
#include <string>

#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/scene/Engine.h"
#include "game/items/InventoryController.h"
#include "game/stations/Anvil.h"
#include "game/stations/AnvilGUI.h"
#include "game/stations/SmeltingStation.h"
#include "game/stations/SmeltingStationGUI.h"

namespace cw {

namespace {

/// The holder `slot` names on the station whose screen is open, or null.
ItemHolder* OpenSlot(const std::string& slot) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    // Smelting screens are asked before anvil screens, and "fuel" can match only here, since the
    // anvil branch knows just "input".
    for (SmeltingStationGUI* screen : engine->FindObjectsOfType<SmeltingStationGUI>())
        if (SmeltingStation* station = screen->CurrentStation()) {
            if (slot == "fuel") return station->FuelSlot().get();
            if (slot == "input") return station->InputSlot().get();
        }
    for (AnvilGUI* screen : engine->FindObjectsOfType<AnvilGUI>())
        if (Anvil* anvil = screen->CurrentAnvil())
            if (slot == "input") return anvil->InputHolder().get();
    return nullptr;
}

CommandResult Put(const CommandArgs& args) {
    if (args[0] != "fuel" && args[0] != "input")
        return CommandResult::Failed("expected 'fuel' or 'input', got '" + args[0] + "'");
    InventoryController* inventory = InventoryController::Instance();
    if (!inventory || !inventory->Database()) return CommandResult::Failed("no inventory in the scene");
    ItemDataPtr data;
    if (!inventory->Database()->FindItemByName(args[1], data))
        return CommandResult::Failed("unknown item '" + args[1] + "'");
    int32_t count = 0;
    if (!TryParseInt(args[2], count) || count < 1)
        return CommandResult::Failed("bad count '" + args[2] + "'");
    ItemHolder* target = OpenSlot(args[0]);
    if (!target) return CommandResult::Failed("no station with a " + args[0] + " slot is open");

    int32_t moved = 0;
    for (const ItemHolderPtr& source : inventory->GetInventoryHolders()) {
        if (moved >= count) break;
        if (!source->HasItem() || source->CurrentItem()->Id() != data->Id()) continue;
        const SavableItemPtr item = source->CurrentItem();
        // An empty slot takes a stack that fits the remaining count as the same item object, which
        // keeps its own state. With count 10 and stacks of 4 and 8, the 4 move whole; the slot is
        // then filled, so up to 6 of the 8 are added by number below.
        if (!target->HasItem() && item->CurrentInStack() <= count - moved) {
            moved += item->CurrentInStack();
            source->SetItem(nullptr);
            target->SetItem(item);
            continue;
        }
        int32_t added = 0;
        target->TryAddItem(data, std::min(count - moved, item->CurrentInStack()), added);
        // The slot accepted nothing, so further stacks of the same item are not tried.
        if (added == 0) break;
        int32_t removed = 0;
        // Just the accepted number leaves the source, so a partly filled slot neither loses nor
        // doubles items.
        source->RemoveFromStack(added, removed);
        moved += added;
    }
    if (moved == 0) return CommandResult::Failed("no " + args[1] + " in the inventory that fits");
    return CommandResult::Ok("put " + FormatInt(moved) + " " + args[1] + " into " + args[0]);
}

}  // namespace

void RegisterStationCommands(CommandRegistry& commands) {
    commands.Add("put SLOT ITEM COUNT", Put);
}

}  // namespace cw
