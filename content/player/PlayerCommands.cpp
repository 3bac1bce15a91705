/*
 * Runs typed commands against the live game: holding keys, handing out and moving items, placing
 * and turning the player, and changing the speed of time. AddPlayerCommands ties a usage pattern
 * to each handler, and the handlers keep no state between calls. A handler looks up what it needs
 * when it is called and answers Failed with a readable reason if a word is bad or an object is
 * missing. Words are parsed before the player or the clock is touched, so a mistyped number
 * changes nothing.
 */
#include "content/player/PlayerCommands.h"

#include <cmath>
#include <string>

#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/items/Hotbar.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/Slot.h"
#include "game/player/CCDrivenController.h"
#include "game/player/InputManager.h"
#include "game/player/MouseLook.h"

namespace cw {

namespace {

constexpr float kMaxTimeScale = 100;

// The finite test matters beyond parsing: NaN compares false with everything, so it would pass the
// range check in TimeScale, and it would spoil a position or a view angle.
bool Number(const std::string& word, float& out) {
    return TryParseFloat(word, out) && std::isfinite(out);
}

CommandResult BadNumber(const std::string& word) {
    return CommandResult::Failed("bad number '" + word + "'");
}

// Null means either that there is no local player or that the player lacks a T; callers report
// both cases as a missing player.
template <class T>
T* OnPlayer() {
    PlayerEventHandler* player = GameController::LocalPlayer();
    return player ? player->GameObject().GetComponent<T>() : nullptr;
}

// Reads args[0] and args[1] directly, so both words must be present. The name is resolved to a key
// through the input data, so the command follows whatever key the button is bound to there.
CommandResult Press(const CommandArgs& args) {
    const InputManager* input = GameController::InputManager();
    if (!input) return CommandResult::Failed("no input manager in the scene");
    const InputData::Button* button = input->FindButton(args[0]);
    if (!button) return CommandResult::Failed("unknown input '" + args[0] + "'");
    // Exact, lower-case match. Once this has passed, anything that isn't "down" must be "up",
    // which the else branch below relies on.
    if (args[1] != "down" && args[1] != "up")
        return CommandResult::Failed("expected 'down' or 'up', got '" + args[1] + "'");
    Input* system = Input::Current();
    if (!system) return CommandResult::Failed("no input system");
    VirtualInputDevice device(*system);
    if (args[1] == "down")
        device.PressKey(button->Key());
    else
        device.ReleaseKey(button->Key());
    return CommandResult::Ok();
}

// Looks the item up before adding it, so that a misspelt name and a full container give different
// messages.
CommandResult Give(const CommandArgs& args) {
    InventoryController* inventory = InventoryController::Instance();
    if (!inventory || !inventory->Database()) return CommandResult::Failed("no inventory in the scene");
    ItemDataPtr item;
    if (!inventory->Database()->FindItemByName(args[0], item))
        return CommandResult::Failed("unknown item '" + args[0] + "'");
    int32_t count = 0;
    if (!TryParseInt(args[1], count) || count < 1)
        return CommandResult::Failed("bad count '" + args[1] + "'");
    // The third word is optional and its absence means the inventory. Any other name is refused
    // rather than quietly sent there.
    const bool toHotbar = args.size() > 2 && args[2] == InventoryController::kHotbarName;
    if (args.size() > 2 && !toHotbar && args[2] != InventoryController::kInventoryName)
        return CommandResult::Failed("unknown container '" + args[2] + "' (Inventory or Hotbar)");
    const char* where = toHotbar ? "the hotbar" : "the inventory";
    int32_t added = 0;
    // The container may take only part of the count. Asking for 10 with room for 6 sets added to
    // 6, and the answer reads "added 6 x NAME (the inventory is full)"; only 0 counts as a
    // failure.
    inventory->AddItemToCollection(
        args[0], count, toHotbar ? InventoryController::kHotbarName : InventoryController::kInventoryName,
        added);
    if (added == 0) return CommandResult::Failed(std::string("no room in ") + where + " for " + args[0]);
    std::string text = "added " + std::to_string(added) + " x " + args[0];
    if (toHotbar) text += " to the hotbar";
    if (added < count) text += std::string(" (") + where + " is full)";
    return CommandResult::Ok(text);
}

// Selects the first hotbar slot holding the item, as a tap on it would.
CommandResult Equip(const CommandArgs& args) {
    Engine* engine = Engine::CurrentOrNull();
    Hotbar* hotbar = engine ? engine->FindObjectOfType<Hotbar>() : nullptr;
    // One null check covers no engine, no hotbar and a hotbar without its container.
    const ItemContainer* slots = hotbar ? hotbar->m_HotbarContainer.Get() : nullptr;
    if (!slots) return CommandResult::Failed("no hotbar in the scene");
    for (size_t i = 0; i < slots->Slots().size(); ++i) {
        const SavableItemPtr item = slots->Slots()[i]->CurrentItem();
        // An empty slot has no item, so the null test must come before the name is read.
        if (!item || item->Name() != args[0]) continue;
        // Slots are counted from 0 here but from 1 in the message: index 0 is reported as slot 1.
        hotbar->TrySelectSlot(static_cast<int>(i));
        return CommandResult::Ok("selected hotbar slot " + std::to_string(i + 1) + " (" + args[0] + ")");
    }
    return CommandResult::Failed("no '" + args[0] + "' in the hotbar");
}

// Moves the first stack of the item from the inventory into the hotbar, as a drag would.
CommandResult Stow(const CommandArgs& args) {
    const InventoryController* controller = InventoryController::Instance();
    ItemContainer* inventory =
        controller ? controller->FindCollection(InventoryController::kInventoryName) : nullptr;
    ItemContainer* hotbar =
        controller ? controller->FindCollection(InventoryController::kHotbarName) : nullptr;
    if (!inventory || !hotbar) return CommandResult::Failed("no inventory in the scene");
    // Handles one matching stack and returns from inside the loop, so the walk over the slots
    // never continues after the inventory has been changed.
    for (const auto& slot : inventory->Slots()) {
        const SavableItemPtr item = slot->CurrentItem();
        if (!item || item->Name() != args[0]) continue;
        // Taken before TryAddItem is handed the same item, so the remainder is worked out from the
        // stack as it stood.
        const int32_t count = item->CurrentInStack();
        int32_t added = 0;
        if (!hotbar->TryAddItem(item, added) || added < 1)
            return CommandResult::Failed("no room in the hotbar for " + args[0]);
        // With a stack of 20, adding all 20 removes it from the inventory, while adding 12 leaves
        // it there with 8.
        if (added >= count)
            inventory->TryRemoveItem(item);
        else
            item->SetCurrentInStack(count - added);
        return CommandResult::Ok("moved " + std::to_string(added) + " x " + args[0] + " to the hotbar");
    }
    return CommandResult::Failed("no '" + args[0] + "' in the inventory");
}

CommandResult Teleport(const CommandArgs& args) {
    Vector3 to;
    // All three numbers must parse before the body is moved, so a bad Z can't leave a half-applied
    // position.
    for (int i = 0; i < 3; ++i)
        if (!Number(args[i], to[i])) return BadNumber(args[i]);
    CCDrivenController* body = OnPlayer<CCDrivenController>();
    if (!body) return CommandResult::Failed("no player in the scene");
    body->Warp(to);
    return CommandResult::Ok();
}

CommandResult Look(const CommandArgs& args) {
    float yaw = 0, pitch = 0;
    if (!Number(args[0], yaw)) return BadNumber(args[0]);
    if (!Number(args[1], pitch)) return BadNumber(args[1]);
    MouseLook* look = OnPlayer<MouseLook>();
    if (!look) return CommandResult::Failed("no player in the scene");
    // The command takes yaw first, but SetLookAngles takes pitch first.
    look->SetLookAngles(pitch, yaw);
    return CommandResult::Ok();
}

CommandResult TimeScale(const CommandArgs& args) {
    float scale = 0;
    // Both ends are allowed, so 0 is accepted as a pause. The limit is also written out in the
    // message and must be changed in both places.
    if (!Number(args[0], scale) || scale < 0 || scale > kMaxTimeScale)
        return CommandResult::Failed("bad time scale '" + args[0] + "' (from 0 to 100)");
    Time::SetScale(scale);
    return CommandResult::Ok();
}

}  // namespace

// The patterns must agree with what the handlers read from args; the brackets mark the word that
// Give treats as optional.
void AddPlayerCommands(CommandRegistry& commands) {
    commands.Add("press NAME down|up", Press);
    commands.Add("give ITEM COUNT [Hotbar]", Give);
    commands.Add("equip ITEM", Equip);
    commands.Add("stow ITEM", Stow);
    commands.Add("teleport X Y Z", Teleport);
    commands.Add("look YAW PITCH", Look);
    commands.Add("timescale S", TimeScale);
}

}  // namespace cw
