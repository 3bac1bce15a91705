/*
 * Finds the players a creature can see and remembers them while they stay near. At most once per
 * search delay, Update collects colliders in the view sphere, filters them by view cone and line
 * of sight into m_VisibleTargets, updates m_StillInRangeTargets from that and writes the outcome
 * to the brain's world state. Being seen starts the tracking; hiding behind a wall inside the
 * sphere does not end it. Initialize must come first, as Update does nothing without the
 * transform. The range queries share one buffer, m_CollidersInRange, which the next query
 * overwrites.
 */
#include "game/ai/EntityDetection.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/ai/AIBrain.h"
#include "game/ai/HelpStrings.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

namespace {

// The mover's capsule stands upright at the body's position plus its centre, as the physics
// world places it; it touches the sphere when its axis comes within both radii.
bool TouchesSphere(const CharacterController& body, const Vector3& centre, float radius) {
    const Transform& t = body.GetTransform();
    const float r = std::max(body.Radius(), 1e-3f);
    // Half the length of the capsule's axis. Height 2 and radius 0.5 give 0.5; a height below the
    // diameter gives 0, a plain sphere, and never a negative value, which would make the range for
    // std::clamp invalid.
    const float half = std::max(body.Height(), 2 * r) / 2 - r;
    const Vector3 middle = t.Position() + Vector3::Scale(body.Center(), t.LossyScale());
    const float along = std::clamp(centre.y - middle.y, -half, half);
    const Vector3 nearest{middle.x, middle.y + along, middle.z};
    const float reach = radius + r;
    return (centre - nearest).SqrMagnitude() <= reach * reach;
}

bool Contains(const std::vector<Handle<SceneObject>>& list, const SceneObject* object) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Handle<SceneObject>& h) { return h.Get() == object; });
}
}  // namespace

void EntityDetection::Initialize(Transform& transform) {
    m_Transform = &transform;
}

bool EntityDetection::SightBlocked(const Vector3& from, const Vector3& direction, float distance,
                                   const SceneObject& target) const {
    // Neither the target's own body (its aim point is inside it) nor the creature's blocks
    // the view, whatever their layers; trigger volumes (food spots, pickups) never do.
    for (const RaycastHit& hit :
         Physics::RaycastAll(from, direction, distance, m_ObstacleMask, TriggerRule::Ignore)) {
        // All hits are gone through, as an ignored body may stand in front of a real obstacle. The
        // ray ends at the aim point, so what lies beyond it does not count.
        const SceneObject* object = hit.GameObject();
        if (!object) continue;
        const Transform& t = object->GetTransform();
        if (t.IsChildOf(target.GetTransform())) continue;
        if (m_Transform && t.IsChildOf(*m_Transform)) continue;
        return true;
    }
    return false;
}

Transform* EntityDetection::Eyes() const {
    if (SceneObject* eyes = m_Eyes.Get()) return &eyes->GetTransform();
    return m_Transform;
}

void EntityDetection::Update(AIBrain& brain) {
    // A delay of exactly 0 means no sight at all.
    if (m_TargetSearchDelay == 0 || !m_Transform) return;
    const float now = Time::Now();
    // Between looks the lists and the world state are left alone here: with a delay of 0.5, a look
    // at 10.0 is followed by one at 10.5 or later.
    if (now - m_LastTargetFindTime < m_TargetSearchDelay) return;
    // One look at the sphere serves both lists: nothing moves in between.
    const std::vector<Collider*>& inRange = GetPlayerCollidersInRange();
    // This must precede KeepTargetsInRange, which takes new targets from m_VisibleTargets.
    FindVisibleTargets(inRange, m_VisibleTargets);
    KeepTargetsInRange(inRange);
    m_LastTargetFindTime = now;
    StateData::OverrideValue(HelpStrings::AI::IS_PLAYER_IN_SIGHT, HasTarget(), brain.WorldState());
}

const std::vector<Collider*>& EntityDetection::GetCollidersInRange() {
    m_CollidersInRange.clear();
    if (m_Transform)
        Physics::OverlapSphereNonAlloc(m_Transform->Position(), static_cast<float>(m_ViewRadius),
                                       m_CollidersInRange, m_SpotMask);
    return m_CollidersInRange;
}

// Tests the local player's capsule directly instead of querying the physics world. Without a local
// player, or when that object carries a collider of another kind, which TouchesSphere cannot test,
// the full query runs and refills the buffer from empty.
const std::vector<Collider*>& EntityDetection::GetPlayerCollidersInRange() {
    PlayerEventHandler* player = GameController::LocalPlayer();
    if (!player || !m_Transform) return GetCollidersInRange();
    m_CollidersInRange.clear();
    const Vector3 centre = m_Transform->Position();
    const float radius = static_cast<float>(m_ViewRadius);
    for (const auto& component : player->GameObject().Components()) {
        auto* collider = dynamic_cast<Collider*>(component.get());
        if (!collider) continue;
        const auto* body = dynamic_cast<const CharacterController*>(collider);
        if (!body) return GetCollidersInRange();
        // No physics query applies these conditions on this path, so they are checked by hand; &
        // 31 keeps the layer within the mask's 32 bits.
        if (!collider->Enabled() || !collider->IsInWorld() || collider->IsDestroying() ||
            !(m_SpotMask & Layers::Bit(collider->GameObject().Layer() & 31)))
            continue;
        if (TouchesSphere(*body, centre, radius)) m_CollidersInRange.push_back(collider);
    }
    return m_CollidersInRange;
}

std::vector<Handle<SceneObject>> EntityDetection::GetVisibleTargets() {
    // The result goes to a list of its own, so m_VisibleTargets and the tracking stay as they
    // were.
    std::vector<Handle<SceneObject>> visible;
    FindVisibleTargets(GetCollidersInRange(), visible);
    return visible;
}

void EntityDetection::FindVisibleTargets(const std::vector<Collider*>& inRange,
                                         std::vector<Handle<SceneObject>>& visible) const {
    visible.clear();
    const Transform* eyes = Eyes();
    if (!eyes) return;
    const Vector3 eyesPosition = eyes->Position();
    const Vector3 eyesForward = eyes->Forward();
    // Integer halving: 121 gives 60 degrees.
    const float halfAngle = static_cast<float>(m_ViewAngle / 2);
    for (Collider* collider : inRange) {
        SceneObject& object = collider->GameObject();
        if (!object.GetComponent<PlayerEventHandler>()) continue;
        const Vector3 aimPoint = object.GetTransform().Position() + Vector3::Up();
        const Vector3 direction = (aimPoint - eyesPosition).Normalized();
        // The cheap angle test comes before the raycasts, which are thus spent only on targets
        // inside the cone.
        if (!(Vector3::Angle(eyesForward, direction) < halfAngle)) continue;
        if (SightBlocked(eyesPosition, direction, Vector3::Distance(eyesPosition, aimPoint), object))
            continue;
        // An object with several colliders in range is listed once.
        if (!Contains(visible, &object)) visible.emplace_back(&object);
    }
}

void EntityDetection::GetTargetsStillInRange() {
    KeepTargetsInRange(GetCollidersInRange());
}

void EntityDetection::KeepTargetsInRange(const std::vector<Collider*>& inRange) {
    for (Collider* collider : inRange) {
        SceneObject* object = &collider->GameObject();
        if (Contains(m_VisibleTargets, object) && !Contains(m_StillInRangeTargets, object))
            m_StillInRangeTargets.emplace_back(object);
    }
    // Drops targets that were destroyed or have no collider left in the sphere; being out of sight
    // is no reason to go.
    std::erase_if(m_StillInRangeTargets, [&](const Handle<SceneObject>& tracked) {
        const SceneObject* object = tracked.Get();
        return !object || std::none_of(inRange.begin(), inRange.end(),
                                       [&](const Collider* c) { return &c->GameObject() == object; });
    });
}

Transform* EntityDetection::GetRandomTarget() const {
    if (m_StillInRangeTargets.empty()) return nullptr;
    SceneObject* target = m_StillInRangeTargets[static_cast<size_t>(Random::Range(
                                                    0, static_cast<int>(m_StillInRangeTargets.size())))]
                              .Get();
    // A target destroyed since the last look yields null, so a list with entries does not promise
    // a target.
    return target ? &target->GetTransform() : nullptr;
}

}  // namespace cw
