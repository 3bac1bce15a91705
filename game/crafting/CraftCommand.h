#pragma once
// The script and console command "craft ITEM COUNT": asks for COUNT units of the item named
// ITEM exactly as the recipe window's craft control would (materials checked against the
// inventory, then the inventory controller's CraftItem), and says whether it was accepted.

#include <string>
#include <string_view>
#include <vector>

namespace cw {

struct CraftCommandResult {
    bool ok = false;
    std::string text;
};

/// The command's name and usage line.
inline constexpr std::string_view kCraftCommandName = "craft";
inline constexpr std::string_view kCraftCommandUsage = "craft ITEM COUNT";

/// Runs the command on its argument words (ITEM may be several words; COUNT comes last).
CraftCommandResult RunCraftCommand(const std::vector<std::string>& args);

}  // namespace cw
