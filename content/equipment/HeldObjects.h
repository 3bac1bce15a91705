#pragma once
// The player's first-person view: a second camera under the "World Camera" that draws only
// the "First Person" layer over the world, the equipment manager below it, and one held
// object per holdable item, each from the item's world model (content/data/models.json),
// with its animator, its companion and its motion. Objects are named after their items.

#include <string>
#include <vector>

#include "content/equipment/HeldObjectAnimations.h"
#include "content/items/ItemModels.h"
#include "engine/math/Vector3.h"

namespace cw {

class SceneObject;

/// The layer of the held objects (drawn only by the first-person camera).
inline constexpr int kFirstPersonLayer = 9;
inline constexpr const char* kFirstPersonLayerName = "First Person";
inline constexpr const char* kFirstPersonCameraName = "First Person Camera";
inline constexpr const char* kEquipmentName = "Equipment";

/// One held object: the item it stands for, what kind it is and how the model sits in the
/// hand (in the view's axes: x right, y up, z forward; Euler degrees; a uniform scale).
struct HeldObjectSpec {
    std::string item;
    HeldObjectKind kind = HeldObjectKind::Plain;
    Vector3 position{0.25f, -0.28f, 0.55f};
    Vector3 euler{0, 0, 0};
    float scale = 1;
};

/// Every held object the game has.
const std::vector<HeldObjectSpec>& HeldObjectSpecs();

/// Builds the first-person view under the player's "World Camera" (nothing when it has
/// none); returns the equipment manager's object, or null.
SceneObject* BuildFirstPersonView(SceneObject& player, const ItemModels& models);

}  // namespace cw
