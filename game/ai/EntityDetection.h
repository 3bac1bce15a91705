#pragma once
// A creature's sight. Every `m_TargetSearchDelay` seconds it looks for player bodies within
// its view sphere, inside its view cone and not hidden behind an obstacle, and tracks them:
// a target is picked up only when seen, and kept while it stays inside the sphere, seen or
// not. Between refreshes the brain and the actions read the cached lists. A delay of 0
// (the default) switches sight off.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class AIBrain;
class Collider;
class Transform;

class EntityDetection {
public:
    // Authored.
    float m_TargetSearchDelay = 0;
    /// Where the sight test starts (the creature itself when empty).
    Handle<SceneObject> m_Eyes;
    int m_ViewAngle = 120;
    int m_ViewRadius = 3;
    int m_HearRange = 50;
    uint32_t m_SpotMask = Layers::kAll;
    uint32_t m_ObstacleMask = Layers::kAll;

    /// The scene object last chosen by a chase.
    Handle<SceneObject> LastChasedTarget;

    /// Keeps the creature's transform.
    void Initialize(Transform& transform);
    /// Refreshes the target lists when the delay has passed and writes "Player in sight".
    void Update(AIBrain& brain);

    /// A target is tracked.
    bool HasTarget() const { return !m_StillInRangeTargets.empty(); }
    /// A target was seen at the last refresh.
    bool HasVisibleTarget() const { return !m_VisibleTargets.empty(); }
    /// A uniformly random tracked target's transform (ask only after HasTarget), or null.
    Transform* GetRandomTarget() const;
    /// Adds the seen targets inside the sphere to the tracked ones and drops those that left it.
    void GetTargetsStillInRange();
    /// The player bodies inside the sphere and the view cone, with nothing in between.
    std::vector<Handle<SceneObject>> GetVisibleTargets();
    /// Every collider inside the view sphere on the spot mask.
    const std::vector<Collider*>& GetCollidersInRange();
    /// The colliders inside the view sphere on the spot mask that sight and tracking can use:
    /// those of the local player's body. His capsule is measured here; asking the physics
    /// world would test the sphere against every terrain triangle under it. Without a local
    /// player, or with a body shape not measured here, it is GetCollidersInRange.
    const std::vector<Collider*>& GetPlayerCollidersInRange();

    int ViewRadius() const { return m_ViewRadius; }
    int ViewAngle() const { return m_ViewAngle; }
    int HearRange() const { return m_HearRange; }
    const std::vector<Handle<SceneObject>>& VisibleTargets() const { return m_VisibleTargets; }
    const std::vector<Handle<SceneObject>>& StillInRangeTargets() const { return m_StillInRangeTargets; }
    /// The transform the sight test starts from.
    Transform* Eyes() const;

private:
    void FindVisibleTargets(const std::vector<Collider*>& inRange,
                            std::vector<Handle<SceneObject>>& visible) const;
    void KeepTargetsInRange(const std::vector<Collider*>& inRange);
    // Something on the obstacle mask between the eyes and the target's aim point.
    bool SightBlocked(const Vector3& from, const Vector3& direction, float distance,
                      const SceneObject& target) const;

    std::vector<Handle<SceneObject>> m_VisibleTargets;
    std::vector<Handle<SceneObject>> m_StillInRangeTargets;
    Transform* m_Transform = nullptr;
    float m_LastTargetFindTime = 0;
    std::vector<Collider*> m_CollidersInRange;  // storage reused by every query
};

}  // namespace cw
