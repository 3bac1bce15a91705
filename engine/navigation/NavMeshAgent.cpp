/*
 * Steers one agent by turning requests on the component into requests to a Detour crowd slot. A
 * destination is snapped to the mesh and stored as a point, then sent to the crowd, and the flags
 * record how far that request has got. The system's simulation step measures the remaining
 * distance and marks arrival, and the queries here combine those stored values with the crowd's
 * target state. m_system is set while registered, and m_index is valid only for the current crowd,
 * so both are checked before the crowd is used.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>

#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/detail/Detour.h"
#include "engine/scene/SceneObject.h"

namespace cw {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Search reach for snapping a point to the mesh, larger in height than sideways.
const float kSnapExtents[3] = {2, 4, 2};
// A known destination moved by at most this much (a chased target, a little further each
// frame) stays known while the new path is worked out.
constexpr float kRetargetDistance = 1.0f;

// Null without a system or before a build has succeeded. The system's Impl keeps ownership, and a
// rebuild replaces the crowd, so the pointer should not be stored.
dtCrowd* CrowdOf(NavigationSystem* s) {
    return s ? s->GetImpl().crowd.get() : nullptr;
}

}  // namespace

// Unregister clears m_system, and so does the system's own destructor, so either side can be
// destroyed first.
NavMeshAgent::~NavMeshAgent() {
    if (m_system) m_system->Unregister(*this);
}

void NavMeshAgent::OnEnable() {
    // Without a crowd yet, registering only lists the agent; it is placed once a build succeeds.
    if (NavigationSystem* s = NavigationSystem::Current()) s->Register(*this);
}

void NavMeshAgent::OnDisable() {
    if (m_system) m_system->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!m_system) return false;
    // Comes before the search and the request because a rebuild replaces the crowd and may change
    // m_index.
    m_system->EnsureBuilt();
    const float p[3] = {target.x, target.y, target.z};
    float nearest[3];
    if (!m_system->GetImpl().Nearest(p, kSnapExtents, nearest)) return false;
    const Vector3 point{nearest[0], nearest[1], nearest[2]};
    // A failed path reports infinity, so it does not count as known and the same point can be
    // requested again.
    const bool known = m_hasDestination && !PathPending() && RemainingDistance() < kInf;
    const float moved = Vector3::Distance(point, m_destination);
    // The same point asked for again (every frame, say) changes nothing.
    if (known && moved < 1e-3f) return true;
    // A small move keeps the path known: the distance left grows by at most the move until
    // the next step measures it, so an arrival test never fires early and never waits a frame.
    m_retargeting = known && moved <= kRetargetDistance;
    // With 5 left and the destination moved by 0.3, this reports 5.3 at once; a move of 3 reports
    // infinity until the new path is measured.
    m_remaining = m_retargeting ? m_remaining + moved : kInf;
    m_destination = point;
    m_hasDestination = true;
    m_arrived = false;
    // Cleared first because RequestTarget can return early, and a stale true would make the old
    // crowd state look like the new path's.
    m_targetSent = false;
    RequestTarget();
    return true;
}

// Sends the stored destination to the crowd. Also used after a tile rebuild or a new placement,
// when the earlier request no longer holds.
void NavMeshAgent::RequestTarget() {
    dtCrowd* crowd = CrowdOf(m_system);
    if (!crowd || m_index < 0 || !m_hasDestination) return;
    // The destination stays stored while the agent is held; SetIsStopped(false) sends it.
    if (m_stopped) {
        const float zero[3] = {0, 0, 0};
        crowd->requestMoveVelocity(m_index, zero);
        return;
    }
    const float p[3] = {m_destination.x, m_destination.y, m_destination.z};
    float nearest[3];
    // Polygon references go stale when tiles are rebuilt, so only the point is stored and its
    // polygon is looked up for each request.
    const dtPolyRef ref = m_system->GetImpl().Nearest(p, kSnapExtents, nearest);
    if (!ref) return;
    m_targetSent = crowd->requestMoveTarget(m_index, ref, nearest);
}

void NavMeshAgent::ResetPath() {
    m_hasDestination = false;
    m_retargeting = false;
    m_arrived = false;
    m_targetSent = false;
    m_remaining = 0;
    // The stopped flag is left alone, so an agent held in place stays held for its next
    // destination.
    if (dtCrowd* crowd = CrowdOf(m_system); crowd && m_index >= 0) crowd->resetMoveTarget(m_index);
}

float NavMeshAgent::RemainingDistance() const {
    if (!m_hasDestination) return 0;
    if (PathPending()) return kInf;
    // Arrival switches the crowd to a zero velocity request, so its target state no longer
    // describes the path and the last measured distance stands.
    if (m_arrived) return m_remaining;
    dtCrowd* crowd = CrowdOf(m_system);
    const dtCrowdAgent* ag = crowd && m_index >= 0 ? crowd->getAgent(m_index) : nullptr;
    if (!ag || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return kInf;
    return m_remaining;
}

bool NavMeshAgent::PathPending() const {
    if (!m_hasDestination) return false;
    if (m_retargeting) return false;
    // An unsent target counts as pending, except on a stopped agent, where nothing is being worked
    // out.
    if (!m_targetSent) return !m_stopped;
    dtCrowd* crowd = CrowdOf(m_system);
    const dtCrowdAgent* ag = crowd && m_index >= 0 ? crowd->getAgent(m_index) : nullptr;
    if (!ag) return true;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::HasPath() const {
    if (!m_hasDestination) return false;
    // In both cases the crowd may not report a valid target, yet the path is known from before.
    if (m_arrived || m_retargeting) return true;
    if (!m_targetSent) return false;
    dtCrowd* crowd = CrowdOf(m_system);
    const dtCrowdAgent* ag = crowd && m_index >= 0 ? crowd->getAgent(m_index) : nullptr;
    return ag && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

std::vector<Vector3> NavMeshAgent::PathCorners() const {
    std::vector<Vector3> corners;
    if (!HasPath() || m_arrived) return corners;
    dtCrowd* crowd = CrowdOf(m_system);
    const dtCrowdAgent* ag = crowd && m_index >= 0 ? crowd->getAgent(m_index) : nullptr;
    if (!ag) return corners;
    for (int c = 0; c < ag->ncorners; ++c)
        corners.push_back({ag->cornerVerts[c * 3], ag->cornerVerts[c * 3 + 1], ag->cornerVerts[c * 3 + 2]});
    // The crowd holds only the next few corners. The destination is added unless the last corner
    // already lies within 0.01 of it, which avoids a duplicate end point.
    if (corners.empty() || Vector3::Distance(corners.back(), m_destination) > 0.01f)
        corners.push_back(m_destination);
    return corners;
}

void NavMeshAgent::PushParameters() {
    dtCrowd* crowd = CrowdOf(m_system);
    if (!crowd || m_index < 0) return;
    const dtCrowdAgent* ag = crowd->getAgent(m_index);
    if (!ag) return;
    // Starts from the current parameters so that the fields not set here keep the values
    // PlaceAgent gave them.
    dtCrowdAgentParams params = ag->params;
    params.maxSpeed = m_speed;
    params.maxAcceleration = m_acceleration;
    params.radius = m_radius;
    params.height = m_height;
    crowd->updateAgentParameters(m_index, &params);
}

void NavMeshAgent::SetSpeed(float speed) {
    m_speed = std::max(speed, 0.0f);
    PushParameters();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
    m_acceleration = std::max(acceleration, 0.0f);
    PushParameters();
}

void NavMeshAgent::SetStoppingDistance(float distance) {
    m_stoppingDistance = std::max(distance, 0.0f);
}

void NavMeshAgent::SetRadius(float radius) {
    // A positive floor keeps the agent from shrinking to a zero or negative size.
    m_radius = std::max(radius, 0.01f);
    PushParameters();
}

void NavMeshAgent::SetHeight(float height) {
    m_height = std::max(height, 0.01f);
    PushParameters();
}

Vector3 NavMeshAgent::Velocity() const {
    dtCrowd* crowd = CrowdOf(m_system);
    const dtCrowdAgent* ag = crowd && m_index >= 0 ? crowd->getAgent(m_index) : nullptr;
    return ag ? Vector3{ag->vel[0], ag->vel[1], ag->vel[2]} : Vector3{};
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    dtCrowd* crowd = CrowdOf(m_system);
    const dtCrowdAgent* ag = crowd && m_index >= 0 ? crowd->getAgent(m_index) : nullptr;
    return ag ? Vector3{ag->dvel[0], ag->dvel[1], ag->dvel[2]} : Vector3{};
}

Vector3 NavMeshAgent::NextPosition() const {
    dtCrowd* crowd = CrowdOf(m_system);
    const dtCrowdAgent* ag = crowd && m_index >= 0 ? crowd->getAgent(m_index) : nullptr;
    // Outside the crowd there is no simulated position, so the object's own is returned.
    return ag ? Vector3{ag->npos[0], ag->npos[1], ag->npos[2]} : GetTransform().Position();
}

void NavMeshAgent::SetNextPosition(const Vector3& position) {
    dtCrowd* crowd = CrowdOf(m_system);
    if (!crowd || m_index < 0) return;
    dtCrowdAgent* ag = crowd->getEditableAgent(m_index);
    // Moving along the corridor needs at least one polygon to start from.
    if (!ag || !ag->active || ag->corridor.getPathCount() == 0) return;
    const float p[3] = {position.x, position.y, position.z};
    NavigationSystem::Impl& impl = m_system->GetImpl();
    ag->corridor.movePosition(p, impl.query.get(), &impl.filter);
    // Copies back where the corridor ended up, which can fall short of `position` at a mesh edge.
    dtVcopy(ag->npos, ag->corridor.getPos());
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (m_stopped == stopped) return;
    m_stopped = stopped;
    dtCrowd* crowd = CrowdOf(m_system);
    if (!crowd || m_index < 0) return;
    if (stopped) {
        const float zero[3] = {0, 0, 0};
        // Replaces the crowd's path target with zero velocity, so the agent brakes within its
        // acceleration limit.
        crowd->requestMoveVelocity(m_index, zero);
    } else if (m_hasDestination && !m_arrived) {
        RequestTarget();
    }
}

bool NavMeshAgent::Warp(const Vector3& position) {
    if (!m_system) return false;
    m_system->EnsureBuilt();
    const float p[3] = {position.x, position.y, position.z};
    float nearest[3];
    if (!m_system->GetImpl().Nearest(p, kSnapExtents, nearest)) return false;
    // Frees the old slot before the index is dropped; otherwise it would stay occupied in the
    // crowd.
    if (dtCrowd* crowd = CrowdOf(m_system); crowd && m_index >= 0) crowd->removeAgent(m_index);
    m_index = -1;
    // Must precede Register, because PlaceAgent takes the start point from the transform.
    GetTransform().SetPosition({nearest[0], nearest[1], nearest[2]});
    m_system->Register(*this);  // already registered: places it again
    return m_index >= 0;
}

bool NavMeshAgent::IsOnNavMesh() const {
    dtCrowd* crowd = CrowdOf(m_system);
    const dtCrowdAgent* ag = crowd && m_index >= 0 ? crowd->getAgent(m_index) : nullptr;
    // A slot alone is not enough: the crowd marks an agent invalid when it has lost its place on
    // the mesh.
    return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

}  // namespace cw
