#pragma once
// Keeps up to a number of cannibals alive across the objects tagged "Spawn Point" (or another
// configured tag): one more per interval at most while fewer are alive and the time of day
// allows. With m_ShowGUI it draws a panel to switch spawning, change its numbers and remove
// every cannibal.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/ai/SpawnRules.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

class SceneObject;

class CannibalSpawner : public Component {
public:
    using SpawnMode = cw::SpawnMode;
    static constexpr std::string_view kSpawnPointTag = "Spawn Point";
    static constexpr std::string_view kPanelTitle = "# CANNIBAL SPAWNER";
    static constexpr std::string_view kRemovedName = "Cannibal";

    bool m_ShowGUI = true;
    bool m_EnableSpawning = true;
    int m_MaxCount = 20;
    SpawnMode m_SpawnMode = SpawnMode::AtNight;
    float m_SpawnInterval = 30;
    std::vector<std::string> m_Templates;
    TimeOfDaySource m_TimeOfDay;
    /// The tag of the spawn points. The player respawns at "Spawn Point" objects too, so a
    /// level whose cannibals must not come where the player comes back gives them their own.
    std::string m_SpawnPointTag = std::string(kSpawnPointTag);

    /// The cannibals spawned here that have not died.
    int AliveCount() const;
    const std::vector<Handle<SceneObject>>& SpawnPoints() const { return m_SpawnPoints; }

    void Start() override;
    void Update() override;
    void Spawn();
    void On_CannibalDeath(EntityEventHandler& cannibal);
    /// The panel's button: destroys every hub whose object's name holds "Cannibal" and
    /// forgets the spawned ones.
    void RemoveAll();

private:
    void DrawPanel();

    float m_LastUpdateTime = 0;
    std::vector<Handle<SceneObject>> m_SpawnPoints;
    std::vector<Handle<EntityEventHandler>> m_AliveCannibals;
    std::vector<std::unique_ptr<DeathWatch>> m_Watches;
};

}  // namespace cw
