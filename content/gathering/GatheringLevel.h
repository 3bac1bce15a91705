#pragma once
// The gathering parts of the level: the terrain's trees made mineable (a tree manager with a
// creator per mineable tree kind whose prototype the terrain has; clones near the player
// only), the level's rocks made mineable, berry bushes scattered by the level's seed, and
// beside the spawn point two chests, a well (the first container of the "well" shape), a rock,
// and sticks and stones to pick up. Every object is named after its kind ("Pine Tree",
// "Rock", "Berry Bush", "Chest", "Well"), so `approach` finds it by a plain word.

namespace cw {

class Scene;
struct LevelGround;
struct LootCatalogue;

inline constexpr int kBerryBushes = 40;
/// Metres around the player within which terrain trees have their mineable clones: beyond
/// every creature's sight, so whatever involves the player meets solid trunks.
inline constexpr float kTreeCloneDistance = 50;
/// Where the well stands: metres right of and ahead of the spawn point, as it faces (short of
/// the ledge, beyond the chopping block, off the practice yard's and the test scripts' paths).
inline constexpr float kWellRight = 6, kWellForward = -1;

void BuildGatheringLevel(Scene& scene, const LevelGround& ground, const LootCatalogue& catalogue);

}  // namespace cw
