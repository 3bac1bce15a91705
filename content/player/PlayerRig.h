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
class TerrainData;

/// The tag of the objects the player is spawned (and respawned) at.
inline constexpr const char* kSpawnPointTag = "Spawn Point";

/// Builds the player standing at `feet` facing `yaw` degrees, the registry and (with
/// `items`) the inventory interface into `scene`; returns the player (or the stand-in camera).
SceneObject& BuildPlayerRig(Scene& scene, const TerrainData& terrain, const Vector3& feet, float yaw,
                            const std::shared_ptr<ItemDatabase>& items);

}  // namespace cw
