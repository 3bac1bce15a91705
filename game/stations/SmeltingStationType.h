#pragma once
// Which kind of fire a smelting station is. The number picks the inventory request that
// opens it and the screen that shows it, and is part of authored data, so it never changes.

#include <cstdint>

namespace cw {

enum class SmeltingStationType : int32_t { Furnace = 0, Campfire = 1 };

}  // namespace cw
