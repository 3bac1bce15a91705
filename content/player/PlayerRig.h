#pragma once
// The player in the level: a "Spawn Point"-tagged object where the player template is
// spawned, the scene's input manager, the scene registry, the inventory interface (with
// the on-screen inventory requests) and the practice yard. Without the player template (a
// bare ground, as the render benchmark builds) a plain camera stands at the eye instead.

#include <memory>

#include "engine/math/Vector3.h"

namespace cw {

class ItemDatabase;
class Scene;
class SceneObject;
class Terrain;
class TerrainData;

/// The tag of the objects the player is spawned (and respawned) at.
inline constexpr const char* kSpawnPointTag = "Spawn Point";

/// The spawn point of a level being built and the terrain it stands on (either may be
/// missing, in a bare test scene).
struct SpawnGround {
    const SceneObject* spawn = nullptr;
    const Terrain* terrain = nullptr;

    bool Found() const { return spawn && terrain; }
    /// The point on the ground `right` and `forward` metres from the spawn, as it faces.
    Vector3 Beside(float right, float forward) const;
};
/// Finds the spawn point and the terrain among every object of `scene` (nothing in a scene
/// being built is active yet, so the search includes inactive objects).
SpawnGround FindSpawnGround(const Scene& scene);

/// Builds the player standing at `feet` facing `yaw` degrees, the registry and (with
/// `items`) the inventory interface into `scene`; returns the player (or the stand-in camera).
SceneObject& BuildPlayerRig(Scene& scene, const TerrainData& terrain, const Vector3& feet, float yaw,
                            const std::shared_ptr<ItemDatabase>& items);

}  // namespace cw
