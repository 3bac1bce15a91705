#pragma once
// The spaces a socket can have taken. The values are stored as they are, so they are not
// consecutive and must never be renumbered.

#include <cstdint>

namespace cw {

enum class BuildingSpace : int32_t {
    None = 0,
    Foundation = 1,
    Pillar = 2,
    Wall = 5,
    Floor = 10,
    Roof = 15,
    OuterStairs = 20,
    InnerStairs = 25,
    Door = 30,
    Window = 35,
};

}  // namespace cw
