#pragma once
// The creatures' part of the level: waypoints (tag "Waypoint") in a loop around the map for
// the cannibals' patrols, berry bushes as food spots (tag "Food"), the herds' and cannibals'
// spawners with their points, all on dry ground.

#include "content/level/Level.h"

namespace cw {

class Scene;
struct CreatureCatalogue;

inline constexpr const char* kWaypointTag = "Waypoint";
inline constexpr const char* kFoodTag = "Food";
/// The night cannibals' points: not "Spawn Point", where the player respawns.
inline constexpr const char* kCannibalSpawnPointTag = "Cannibal Spawn Point";

/// Builds the waypoints, food spots and creatures into `scene` (whose terrain `ground` made).
void BuildCreatureLevel(Scene& scene, const LevelGround& ground, const CreatureCatalogue& catalogue);

}  // namespace cw
