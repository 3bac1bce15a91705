/*
 * Spawns creatures from templates at points around the group and tracks which are alive. Start
 * collects the points and makes the first attempts; Update makes later ones when the timer, the
 * head count and the player's view allow. Both go through TrySpawn, which gives each tracked
 * creature a handle and a death watch, and that watch calls On_AgentDeath to free its place.
 */
#include "game/ai/AIGroup.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/EntityEventHandler.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

namespace {
constexpr float kSampleDistance = 10;
}

// Counts only handles that still resolve, since stale entries stay in the list until TrySpawn
// purges them.
int AIGroup::AliveCount() const {
    return static_cast<int>(
        std::count_if(m_AliveAgents.begin(), m_AliveAgents.end(),
                      [](const Handle<EntityEventHandler>& h) { return static_cast<bool>(h); }));
}

void AIGroup::Start() {
    const Vector3 centre = GetTransform().Position();
    for (int i = 0; i < m_MaxCount; ++i) {
        const float a = Random::InsideUnitCircle().x;
        const float b = Random::InsideUnitCircle().y;
        Vector3 point = centre + Vector3{a, 0, b} * m_GroupRadius;
        NavMeshHit hit;
        if (NavMesh::SamplePosition(point, kSampleDistance, hit)) point = hit.position;
        m_SpawnPoints.push_back(point);
        // Runs after the push, so there is at least one point to choose from; the choice covers
        // all points found so far.
        TrySpawn();
    }
    if (!m_Player)
        if (PlayerEventHandler* player = GameController::LocalPlayer()) m_Player = &player->GameObject();
}

void AIGroup::Update() {
    if (!m_EnableSpawning || Time::Now() <= m_LastUpdateTime || AliveCount() >= m_MaxCount) return;
    const SceneObject* playerObject = m_Player.Get();
    if (!playerObject) return;
    const Transform* player = &playerObject->GetTransform();
    // Negative when the group lies behind the player: facing +z from the origin, a group at z = -5
    // gives -5.
    const float dot = Vector3::Dot(player->Forward(), GetTransform().Position() - player->Position());
    if (dot < 0) TrySpawn();
}

void AIGroup::TrySpawn() {
    if (!IsSpawningAllowed(m_SpawnMode, ReadTimeOfDay(m_TimeOfDay))) return;
    // Holds the earliest time for the next attempt, not the last one: at 100 with interval 30,
    // Update waits until after 130.
    m_LastUpdateTime = Time::Now() + m_SpawnInterval;
    if (m_SpawnPoints.empty() || m_Templates.empty()) return;
    const Vector3 point = m_SpawnPoints[static_cast<size_t>(Random::Range(0, m_SpawnPoints.size()))];
    const std::string& name = m_Templates[static_cast<size_t>(Random::Range(0, m_Templates.size()))];
    const Quaternion rotation = Quaternion::Euler(0, Random::Range(-360.0f, 360.0f), 0);
    SceneObject* clone = GameObject().GetScene().GetEngine().Instantiate(name, point, rotation);
    if (!clone) return;
    if (m_MakeAgentsChildren) clone->GetTransform().SetParent(&GetTransform(), true);
    EntityEventHandler* hub = clone->GetComponent<EntityEventHandler>();
    if (!hub) return;
    // Watches of creatures that are gone are dropped here, never inside a death call.
    std::erase_if(m_Watches, [](const std::unique_ptr<DeathWatch>& w) { return !w->Hub(); });
    std::erase_if(m_AliveAgents, [](const Handle<EntityEventHandler>& h) { return !h; });
    m_AliveAgents.emplace_back(hub);
    m_Watches.push_back(
        std::make_unique<DeathWatch>(*hub, [this](EntityEventHandler& dead) { On_AgentDeath(dead); }));
}

// Drops only the handle. The watch making this call must outlive it, so its removal waits for a
// later TrySpawn.
void AIGroup::On_AgentDeath(EntityEventHandler& agent) {
    std::erase_if(m_AliveAgents, [&agent](const Handle<EntityEventHandler>& h) { return h.Get() == &agent; });
}

}  // namespace cw
