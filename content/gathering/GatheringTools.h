#pragma once
// The gathering tools among the held objects: which purposes each holdable tool serves (the
// axe cuts wood, the pickaxe breaks rocks), the chop sound and effect of its hits and its
// swing sound.

#include <string_view>
#include <vector>

#include "game/gathering/ToolPurpose.h"

namespace cw {

class FPTool;

/// The purposes of the held item named `item` (none for an item that is no gathering tool).
std::vector<ToolPurpose> ToolPurposesOf(std::string_view item);
/// Configures the held tool of `item`: its purposes, chop hits, the swing sound on its own source.
void ConfigureGatheringTool(FPTool& tool, std::string_view item);

}  // namespace cw
