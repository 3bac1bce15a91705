#pragma once
// Private to the engine: the Bullet side of ray casts, sweeps and overlaps, shared by the
// public queries and the character mover.

#include <vector>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/Bullet.h"

namespace cw::detail {

/// What a query sees: layers, triggers, and optionally everything but one object under the
/// collision rules of that object (the mover's sweeps).
struct QueryFilter {
    uint32_t layerMask = 0xFFFFFFFFu;
    bool includeTriggers = true;
    const btCollisionObject* self = nullptr;  // skipped; its ignore list is honoured

    bool Accepts(const btCollisionObject* o) const;
};

/// Nearest ray hit within maxDistance.
bool RayClosest(btCollisionWorld& world, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                float maxDistance, const QueryFilter& filter);
/// One hit per object along the ray, sorted by distance.
void RayAll(btCollisionWorld& world, const Vector3& origin, const Vector3& direction,
            std::vector<RaycastHit>& hits, float maxDistance, const QueryFilter& filter);
/// First hit of a convex shape swept from origin along direction.
bool SweepClosest(btCollisionWorld& world, const btConvexShape& shape, const Vector3& origin,
                  const Quaternion& rotation, const Vector3& direction, RaycastHit& hit, float maxDistance,
                  const QueryFilter& filter);
/// Colliders touching the shape at the pose, each once (stamped with `stamp`).
void Overlap(btCollisionWorld& world, const btCollisionShape& shape, const Vector3& center,
             const Quaternion& rotation, std::vector<Collider*>& results, uint64_t stamp,
             const QueryFilter& filter);

}  // namespace cw::detail
