#pragma once
// The ground of the level "survival1game": a procedural terrain (hills, a lake basin,
// rocky slopes; grass, dirt, rock and sand layers) with a few hundred trees of three kinds,
// rocks with colliders, the lake's water, a sun and a moon, fog and the sky; plus the player
// at its spawn point with the practice yard (content/player/PlayerRig.h).

#include <cstdint>
#include <memory>

namespace cw {

class ItemDatabase;
class Scene;
class TerrainData;

/// Settings of the generated ground.
struct LevelGround {
    uint32_t seed = 1;
    int resolution = 257;  // height samples per side
    float size = 500;      // metres per side
    float height = 60;     // metres of the highest possible hill
    int trees = 320;
    int rocks = 28;
};

/// Fills `data` with the generated height map, layers, alpha maps, tree prototypes and trees.
void GenerateTerrain(const LevelGround& ground, TerrainData& data);
/// World height of the lake's water surface for `ground` (the terrain stands at the origin).
float WaterLevel(const LevelGround& ground);
/// The way the player faces at the start, degrees about the vertical.
inline constexpr float kStartYaw = -12;

/// Builds the ground, the lights, fog, sky and the player rig into `scene`; with `items`,
/// also the player's inventory interface.
void BuildLevelGround(Scene& scene, const LevelGround& ground = {},
                      const std::shared_ptr<ItemDatabase>& items = nullptr);
/// The level without the player: sky, fog, lights, the terrain with its trees, the water
/// and the rocks (the menu shows it behind its buttons). Returns the terrain's data.
const TerrainData& BuildLevelScenery(Scene& scene, const LevelGround& ground = {});

}  // namespace cw
