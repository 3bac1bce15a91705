#pragma once
// The one record of a health change for players, creatures and building pieces. It goes
// through the entity hub's ChangeHealth attempt; the vitals tryer may rewrite Delta (the
// defense scaling), and the listeners then see the rewritten record.

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "game/core/GameTypes.h"

namespace cw {

class EntityEventHandler;

struct HealthEventData {
    /// Signed health change (negative for damage).
    float Delta = 0;
    /// The hub of whoever caused it (may be empty).
    Handle<EntityEventHandler> Damager;
    Vector3 HitPoint;
    Vector3 HitDirection;
    float HitImpulse = 0;
    /// The collider that was hit, filled in by whoever knows it (may be empty).
    Handle<Collider> AffectedCollider;

    HealthEventData() = default;
    explicit HealthEventData(float delta, Handle<EntityEventHandler> damager = {}, Vector3 hitPoint = {},
                             Vector3 hitDirection = {}, float hitImpulse = 0)
        : Delta(delta),
          Damager(damager),
          HitPoint(hitPoint),
          HitDirection(hitDirection),
          HitImpulse(hitImpulse) {}
};

}  // namespace cw
