#pragma once
// Physics queries over the current engine's physics world. Every query takes a layer mask
// (which layers it sees; Layers::kAll by default) and a trigger rule (whether trigger volumes
// count; they do by default). Without a physics world every query finds nothing.
// Directions need not be unit length; a zero direction finds nothing.

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerRule.h"
#include "engine/scene/Layers.h"

namespace cw {

class Collider;

namespace Physics {

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
/// Casts longer than this (including infinite ones) are cut to it, to keep float precision.
inline constexpr float kMaxCastDistance = 10000.0f;

/// The nearest collider along the ray within maxDistance; fills `hit`. False when none.
bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
             uint32_t layerMask = Layers::kAll, TriggerRule triggers = TriggerRule::Include);
/// True when the ray hits anything within maxDistance.
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
             uint32_t layerMask = Layers::kAll, TriggerRule triggers = TriggerRule::Include);
/// Every collider along the ray (one hit each, its nearest), sorted by distance.
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                   float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                                   TriggerRule triggers = TriggerRule::Include);
/// Raycast along a ray (camera rays and the like).
inline bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                    uint32_t layerMask = Layers::kAll, TriggerRule triggers = TriggerRule::Include) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}
inline bool Raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                    TriggerRule triggers = TriggerRule::Include) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
inline std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                          uint32_t layerMask = Layers::kAll,
                                          TriggerRule triggers = TriggerRule::Include) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}
/// Sweeps a sphere along the ray; the first collider it touches. A sweep that starts
/// touching a collider and moves into it hits at distance 0; one moving away does not.
bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance = kInfinity, uint32_t layerMask = Layers::kAll,
                TriggerRule triggers = TriggerRule::Include);
inline bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                       uint32_t layerMask = Layers::kAll, TriggerRule triggers = TriggerRule::Include) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}
/// Colliders touching or inside the sphere (each once).
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = Layers::kAll,
                                     TriggerRule triggers = TriggerRule::Include);
/// OverlapSphere into `results` (cleared first), without allocating once it has capacity.
void OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                           uint32_t layerMask = Layers::kAll, TriggerRule triggers = TriggerRule::Include);
/// Colliders touching or inside the box given by centre, half size and rotation.
std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                  const Quaternion& rotation = Quaternion::Identity(),
                                  uint32_t layerMask = Layers::kAll,
                                  TriggerRule triggers = TriggerRule::Include);
/// True when any collider touches the sphere.
bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = Layers::kAll,
                 TriggerRule triggers = TriggerRule::Include);

/// Stops (or restarts) collisions between two colliders; queries still see both.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
/// True when collisions between the two are ignored.
bool GetIgnoreCollision(const Collider& a, const Collider& b);
/// Stops (or restarts) collisions between two layers.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
/// True when collisions between the layers are off.
bool GetIgnoreLayerCollision(int layerA, int layerB);
/// Gravity of the current world (zero without one).
Vector3 Gravity();
void SetGravity(const Vector3& gravity);

}  // namespace Physics
}  // namespace cw
