#pragma once
// What a gathering tool is good for; a mineable object names the one it needs. The values
// are authored data and never change.

#include <cstdint>

namespace cw {

enum class ToolPurpose : int32_t { CutWood = 0, BreakRocks = 1 };

}  // namespace cw
