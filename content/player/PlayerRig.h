#pragma once
// The level's placeholder player until movement, vitals and input exist: an object tagged
// "Player" with the player hub and the level's camera (with the debug fly camera) as its
// "World Camera" child, the scene registry, and, when an item catalogue is given, the
// inventory interface with its controller, the debug toggle and the small inventory save.

#include <memory>

#include "engine/math/Vector3.h"

namespace cw {

class ItemDatabase;
class Scene;
class SceneObject;

/// Builds the placeholder player with its eye at `eye` looking along `viewEuler` (degrees),
/// the registry and (with `items`) the inventory interface into `scene`; returns the player.
SceneObject& BuildPlayerRig(Scene& scene, const Vector3& eye, const Vector3& viewEuler,
                            const std::shared_ptr<ItemDatabase>& items);

/// The placeholder player's eye height above its object, in metres.
inline constexpr float kPlayerEyeHeight = 1.6f;

}  // namespace cw
