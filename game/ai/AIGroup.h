#pragma once
// A herd or pack kept around its own position: at start-up it picks its spawn points on the
// navigation mesh and fills itself, afterwards it tops itself up by one creature per
// interval at most, and only while the player looks away from it.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ai/SpawnRules.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

class SceneObject;

class AIGroup : public Component {
public:
    using SpawnMode = cw::SpawnMode;

    Color m_GroupColor{1, 0.5f, 0, 0.3f};
    bool m_EnableSpawning = true;
    bool m_MakeAgentsChildren = true;
    /// Names of the creature templates the group clones.
    std::vector<std::string> m_Templates;
    float m_GroupRadius = 10;
    int m_MaxCount = 3;
    SpawnMode m_SpawnMode = SpawnMode::AtNight;
    float m_SpawnInterval = 30;
    TimeOfDaySource m_TimeOfDay;
    /// The player (empty: the local player when the group starts).
    Handle<SceneObject> m_Player;

    const std::vector<Vector3>& SpawnPoints() const { return m_SpawnPoints; }
    /// The creatures spawned by the group that have not died.
    int AliveCount() const;
    float LastUpdateTime() const { return m_LastUpdateTime; }

    void Start() override;
    void Update() override;
    void TrySpawn();
    void On_AgentDeath(EntityEventHandler& agent);

private:
    float m_LastUpdateTime = 0;
    std::vector<Vector3> m_SpawnPoints;
    std::vector<Handle<EntityEventHandler>> m_AliveAgents;
    std::vector<std::unique_ptr<DeathWatch>> m_Watches;
};

}  // namespace cw
