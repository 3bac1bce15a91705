/*
 * Forwards a sample to the current engine's navigation system, clearing the result first so
 * failure leaves no stale hit.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavigationSystem.h"

namespace cw::NavMesh {

bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit& hit, int) {
    hit = NavMeshHit{};
    NavigationSystem* s = NavigationSystem::Current();
    return s && s->SamplePosition(point, maxDistance, hit);
}

}  // namespace cw::NavMesh
