#pragma once
// One tree the terrain draws: where it stands (normalised terrain coordinates, each 0..1;
// y is the height as a share of the terrain's height), its scales, which prototype it shows.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace cw {

struct TreeInstance {
    Vector3 position;      // normalised position inside the terrain
    float widthScale = 1;  // 0 hides the tree
    float heightScale = 1;
    float rotation = 0;      // about the vertical axis, radians
    int prototypeIndex = 0;  // index into TerrainData::TreePrototypes()
    Color color = Color::White();
    Color lightmapColor = Color::White();
};

/// Exact field-by-field equality.
bool operator==(const TreeInstance& a, const TreeInstance& b);

}  // namespace cw
