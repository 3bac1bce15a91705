#pragma once
// The script and console command `approach NAME`: the player stands within reach of the
// nearest scene object whose name contains NAME (any case) and looks at it, so scripts and
// bots can reach a tree, a rock or a chest without knowing the map. Objects the player can
// work or use (mineable, interactable) win over others of the same name, such as a stump.

#include <string>

#include "engine/math/Vector3.h"

namespace cw {

class CommandRegistry;
class SceneObject;

/// Metres between the player's eye and the object's surface, horizontally: inside every
/// tool's reach and the view ray's length, outside the player's body.
inline constexpr float kApproachStandOff = 0.45f;
/// The farthest the eye stands from the centre of something low (inside the view ray's 1.5 m),
/// and the nearest, horizontally, it comes to it.
inline constexpr float kApproachReach = 1.35f;
inline constexpr float kApproachClosest = 0.2f;

/// The nearest candidate to `from` for NAME, or null.
SceneObject* FindApproachTarget(const std::string& name, const Vector3& from);
void AddApproachCommand(CommandRegistry& commands);

}  // namespace cw
