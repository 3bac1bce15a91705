#pragma once
// What happens when the player's health reaches 0: the death sound, the ragdoll, the
// configured controls and colliders off, the camera lying on the ground, the hub's `Death`,
// and a timed respawn at the last sleeping bag (or a random "Spawn Point") with all four
// vitals full.

#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PlayerBehaviour.h"
#include "game/core/SoundPlayer.h"

namespace cw {

class AudioSource;
class Collider;
class Ragdoll;

class PlayerDeathHandler : public PlayerBehaviour {
public:
    static constexpr std::string_view kNoRagdollError =
        "The ragdoll option has been enabled but no ragdoll object is assigned!";
    static constexpr const char* kSpawnPointTag = "Spawn Point";

    // Configured.
    Handle<SceneObject> m_Camera;
    Handle<AudioSource> m_AudioSource;
    SoundPlayer m_DeathAudio;
    std::vector<Handle<SceneObject>> m_ObjectsToDisable;
    std::vector<Handle<Component>> m_BehavioursToDisable;
    std::vector<Handle<Collider>> m_CollidersToDisable;
    bool m_EnableRagdoll = false;
    Handle<Ragdoll> m_Ragdoll;
    bool m_AutoRespawn = true;
    float m_RespawnDuration = 10;
    float m_RespawnBlockTime = 3;

    void Awake() override;
    void Start() override;

    /// Deaths of this player since the scene was loaded.
    int Deaths() const { return m_Deaths; }
    /// True from death until the respawn has finished.
    bool IsDead() const { return m_Dead; }

    void OnChanged_Health();
    void On_Death();

private:
    Routine C_Respawn();
    void SwitchLists(bool enable);
    /// The respawn point: the last sleep position unless it is the zero vector, else a random
    /// spawn point; false when there is neither.
    bool ChooseRespawnPoint(Vector3& point) const;
    void MovePlayer(const Vector3& point, float yaw);

    Vector3 m_CamStartPos;
    Quaternion m_CamStartRot;
    int m_Deaths = 0;
    bool m_Dead = false;
};

}  // namespace cw
