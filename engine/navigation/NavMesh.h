#pragma once
// Navigation-mesh queries over the current engine's navigation system.

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"

namespace cw::NavMesh {

/// The nearest mesh point within maxDistance of `point`; false (hit.hit false) when there is
/// none or no navigation system. The area mask is accepted for compatibility; every walkable
/// area counts.
bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit, int areaMask = -1);

}  // namespace cw::NavMesh
