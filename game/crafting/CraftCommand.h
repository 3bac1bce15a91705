#pragma once
// The script and console command "craft ITEM COUNT": asks for COUNT units of the item named
// ITEM exactly as the recipe window's craft control would (materials checked against the
// inventory, then the inventory controller's CraftItem), and says whether it was accepted.
// A name with spaces is one quoted word: craft "Stone Axe" 1.

#include <string_view>

#include "engine/input/CommandRegistry.h"

namespace cw {

inline constexpr std::string_view kCraftCommandUsage = "craft ITEM COUNT";

/// Runs the command on its argument words (ITEM, COUNT).
CommandResult RunCraftCommand(const CommandArgs& args);
/// Registers the command with `commands`.
void RegisterCraftCommand(CommandRegistry& commands);

}  // namespace cw
