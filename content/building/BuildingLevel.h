#pragma once
// What building adds to the level: the parent of all placed pieces (with its holder), the
// piece prototypes, the player's builder configured for the piece layers, and the building menu.

#include <memory>

#include "content/stations/LevelPieces.h"  // kBuildingsName

namespace cw {

class Scene;
class SceneObject;
struct PieceCatalogue;

/// How far the builder reaches, in metres.
inline constexpr int kBuildRange = 8;

void BuildBuildingLevel(Scene& scene, const std::shared_ptr<const PieceCatalogue>& catalogue);

}  // namespace cw
