#pragma once
// One texture layer of a terrain: the name of the texture it paints and its tiling.

#include <string>

#include "engine/math/Vector2.h"

namespace cw {

struct TerrainLayer {
    std::string name;
    std::string texture;       // texture asset name, matched by the surface table
    Vector2 tileSize{15, 15};  // metres covered by one repeat of the texture
};

}  // namespace cw
