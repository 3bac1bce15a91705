#pragma once
// A small yard near the start where the body's moves can be tried: a lookout platform with a
// ladder on two of its faces, a slope too steep to walk up and a gentle one beside it, and a
// low beam to crouch under. Everything stands on the terrain around `spawn`.

#include "engine/math/Vector3.h"

namespace cw {

class Scene;
class TerrainData;

/// Builds the yard ahead of `spawn` (feet on the ground) for a player facing `yaw` degrees.
void BuildPlayerCourse(Scene& scene, const TerrainData& terrain, const Vector3& spawn, float yaw);

/// The slope of the steep ramp, degrees (above the body's slide limit, below the mover's slope limit).
inline constexpr float kSteepRampDegrees = 40;

}  // namespace cw
