#pragma once
// The "world" and "items" fields of headless snapshots. "world" is a short fingerprint of
// the state that a seeded run must reproduce (every live object's name, active flag and
// world pose, the player's items, the random generator's state), so that two runs can be
// compared line by line; "items" is the inventory text, for bots that read what the player
// carries.

#include <string>

namespace cw {

class Engine;

/// The FNV-1a 64 hash of the engine's current state, as 16 lower-case hexadecimal digits.
/// Objects are visited in the scenes' order (parents before children); positions and
/// rotations count rounded to 1e-4, so float noise below that does not change the hash.
std::string WorldStateHash(const Engine& engine);
/// The level's inventory text (ItemListText), or "" when no inventory controller exists.
std::string InventoryItemsText();
/// The "inventory_open" field: true while the inventory screen is open (false without one).
std::string InventoryOpenField();
/// The snapshot field "hotbar_index": the selected hotbar slot's index (0 first), -1 before
/// any selection, or empty (null) when the scene has no hotbar.
std::string HotbarIndexField(const Engine& engine);
/// The "camera" field: the view camera's world position and forward direction,
/// {"position":[x,y,z],"forward":[x,y,z]}; empty (null) without a camera.
std::string ViewCameraField();
/// Adds the snapshot providers "world" and "items" for `engine`.
void AddWorldSnapshotFields(const Engine& engine);
/// Removes what AddWorldSnapshotFields added.
void RemoveWorldSnapshotFields();

}  // namespace cw
