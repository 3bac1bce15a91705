/*
 * Runs the player's cycle of death and respawn. A health change to 0 leads through
 * OnChanged_Health to On_Death, which switches the configured parts off and starts the timed
 * routine; C_Respawn later undoes this step by step and refills the vitals. The flag m_Dead links
 * the two halves, so one death is handled at a time. Start has to store the camera's local pose
 * before the first death, because the respawn puts the camera back there.
 */
#include "game/player/death/PlayerDeathHandler.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/ItemSelectionMethod.h"
#include "game/player/CCDrivenController.h"
#include "game/player/MouseLook.h"
#include "game/player/death/Ragdoll.h"

namespace cw {

namespace {
constexpr const char* kRespawnRoutine = "C_Respawn";
}

void PlayerDeathHandler::Awake() {
    if (m_EnableRagdoll && !m_Ragdoll) Log::Error(kNoRagdollError, Name());
}

void PlayerDeathHandler::Start() {
    // At start rather than on waking: a handler added to a live player is configured after.
    if (SceneObject* camera = m_Camera.Get()) {
        m_CamStartPos = camera->GetTransform().LocalPosition();
        m_CamStartRot = camera->GetTransform().LocalRotation();
    }
    if (PlayerEventHandler* player = Player())
        player->Health.AddChangeListener(
            Value<float>::Listener::Bind<&PlayerDeathHandler::OnChanged_Health>(this));
}

void PlayerDeathHandler::OnChanged_Health() {
    PlayerEventHandler* player = Player();
    // Once per life: a second 0 while dead (the save loading one, say) starts nothing.
    if (!player || player->Health.Get() != 0 || m_Dead) return;
    // This goes before the ray below, so the listed colliders are already off and cannot be what
    // the ray hits.
    On_Death();
    SceneObject* camera = m_Camera.Get();
    if (!camera) return;
    RaycastHit hit;
    const Vector3 from = GetTransform().Position() + Vector3::Up();
    // The ray starts 1 above the body and is 1.5 long, so it finds ground down to 0.5 below the
    // body's position. For a body at height 2 on ground at 2, it runs from 3 to 1.5 and the camera
    // lies at 2.1. With no hit the camera stays where it is.
    if (Physics::Raycast(from, Vector3::Down(), hit, 1.5f, Layers::kAll, TriggerRule::Ignore)) {
        camera->GetTransform().SetPosition(hit.point + Vector3::Up() * 0.1f);
        camera->GetTransform().SetRotation(Quaternion::Euler(-30, Random::Range(-180.0f, 180.0f), 0));
    }
}

void PlayerDeathHandler::On_Death() {
    // Set before anything else, so a health change made by a listener of Death finds the player
    // already dead.
    m_Dead = true;
    ++m_Deaths;
    m_DeathAudio.Play(ItemSelectionMethod::Randomly, m_AudioSource.Get(), 1);
    if (m_EnableRagdoll && m_Ragdoll) m_Ragdoll->Enable();
    SwitchLists(false);
    if (m_AutoRespawn) StartRoutine(C_Respawn(), kRespawnRoutine);
    if (PlayerEventHandler* player = Player()) player->Death.Send();
}

// Gives every listed entry the same state and remembers no earlier one: an object that was off
// before the death is on after the respawn.
void PlayerDeathHandler::SwitchLists(bool enable) {
    for (const auto& object : m_ObjectsToDisable)
        if (SceneObject* o = object.Get()) o->SetActive(enable);
    for (const auto& behaviour : m_BehavioursToDisable)
        if (Component* c = behaviour.Get()) c->SetEnabled(enable);
    for (const auto& collider : m_CollidersToDisable)
        if (Collider* c = collider.Get()) c->SetEnabled(enable);
}

bool PlayerDeathHandler::ChooseRespawnPoint(Vector3& point) const {
    const PlayerEventHandler* player = const_cast<PlayerDeathHandler*>(this)->Player();
    if (player && player->LastSleepPosition.Get() != Vector3::Zero()) {
        point = player->LastSleepPosition.Get();
        return true;
    }
    const std::vector<SceneObject*> spawns =
        GameObject().GetScene().GetEngine().FindObjectsWithTag(kSpawnPointTag);
    // The random pick needs at least one element; with none the caller leaves the player in place.
    if (spawns.empty()) return false;
    point = spawns[Random::Range(0, static_cast<int>(spawns.size()))]->GetTransform().Position();
    return true;
}

void PlayerDeathHandler::MovePlayer(const Vector3& point, float yaw) {
    if (auto* body = GameObject().GetComponent<CCDrivenController>())
        body->Warp(point);
    else
        GetTransform().SetPosition(point);
    GetTransform().SetRotation(Quaternion::Euler(0, yaw, 0));
    // The view keeps its own heading and would turn the body back next frame.
    if (auto* look = GameObject().GetComponent<MouseLook>()) look->SetLookAngles(0, yaw);
}

Routine PlayerDeathHandler::C_Respawn() {
    // With the default times the player lies dead for 10 seconds, is moved, and waits 3 more at
    // the new place, so control returns after 13.
    co_await WaitForSeconds{m_RespawnDuration};
    // The bones turn kinematic before the body is moved, so physics no longer drives them when it
    // jumps to the respawn point.
    if (m_EnableRagdoll && m_Ragdoll) m_Ragdoll->Disable();
    if (SceneObject* camera = m_Camera.Get()) {
        camera->GetTransform().SetLocalPosition(m_CamStartPos);
        camera->GetTransform().SetLocalRotation(m_CamStartRot);
    }
    Vector3 point;
    if (ChooseRespawnPoint(point)) MovePlayer(point, Random::Range(-180.0f, 180.0f));
    co_await WaitForSeconds{m_RespawnBlockTime};
    SwitchLists(true);
    PlayerEventHandler* player = Player();
    if (!player) co_return;
    // Cleared before the vitals are set and Respawn is sent, so listeners see a living player and
    // a new drop to 0 counts as a new death.
    m_Dead = false;
    // Directly: the health rules refuse every change at 0.
    player->Health.Set(100);
    player->Thirst.Set(100);
    player->Hunger.Set(100);
    player->Stamina.Set(100);
    player->Respawn.Send();
}

}  // namespace cw
