/*
 * Casts a piece's support probe from a local point and direction carried into the world by the
 * piece's transform.
 */
#include "game/building/StabilityPoint.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "game/building/BuildingPiece.h"

namespace cw {

bool StabilityPoint::IsStable(BuildingPiece& piece, uint32_t mask) const {
    const Transform& t = piece.GetTransform();
    const Vector3 origin = t.Position() + t.TransformVector(m_Position);
    // Takes all hits, since the piece's own collider may come first and hide the support behind
    // it.
    for (const RaycastHit& hit :
         Physics::RaycastAll(origin, t.TransformDirection(m_Direction), m_Distance, mask))
        if (!piece.HasCollider(hit.GetCollider())) return true;
    return false;
}

}  // namespace cw
