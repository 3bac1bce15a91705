/*
 * Turns player events and requests from other code into camera motion. Awake subscribes to health
 * changes and landings, whose handlers append shakes to one list through Shake, the same entry
 * other callers use. LateUpdate drops finished shakes, sums the rest, adds the bobs and writes the
 * result to this object's transform. OnDestroy undoes the subscriptions.
 */
#include "game/player/FPCameraController.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"

namespace cw {

namespace {
// Health changes at or above this (as the success listeners see them) do not shake.
constexpr float kDamageShakeDelta = -8;
}  // namespace

void FPCameraController::Awake() {
    // A player assigned beforehand wins over the local player.
    if (!m_Player) m_Player = Handle<PlayerEventHandler>(GameController::LocalPlayer());
    PlayerEventHandler* player = m_Player.Get();
    if (!player) return;
    player->ChangeHealth.AddListener(
        Attempt<HealthEventData>::Listener::Bind<&FPCameraController::OnSuccess_PlayerHealthChanged>(this));
    player->Land.AddListener(Message<float>::Listener::Bind<&FPCameraController::On_PlayerLanded>(this));
    // Remembers who received the listeners, so OnDestroy unsubscribes from that player even if
    // m_Player is reassigned later.
    m_ListeningTo = m_Player;
}

void FPCameraController::OnDestroy() {
    if (PlayerEventHandler* player = m_ListeningTo.Get()) {
        player->ChangeHealth.RemoveListener(
            Attempt<HealthEventData>::Listener::Bind<&FPCameraController::OnSuccess_PlayerHealthChanged>(
                this));
        player->Land.RemoveListener(
            Message<float>::Listener::Bind<&FPCameraController::On_PlayerLanded>(this));
    }
    m_ListeningTo.Reset();
}

// The returned reference points into the vector: the next Shake or an erase in LateUpdate can
// invalidate it, so don't keep it across frames.
ShakeInstance& FPCameraController::Shake(const ShakeInstance& shake) {
    m_ShakeInstances.push_back(shake);
    ShakeInstance& added = m_ShakeInstances.back();
    if (added.PositionInfluence.SqrMagnitude() == 0) added.PositionInfluence = m_DefaultPosInfluence;
    if (added.RotationInfluence.SqrMagnitude() == 0) added.RotationInfluence = m_DefaultRotInfluence;
    return added;
}

void FPCameraController::OnSuccess_PlayerHealthChanged(const HealthEventData& data) {
    // The comparison is strict: a change of -8 adds nothing, -9 does. The size of the change
    // divided by 100 is handed on, so harder hits pass a larger value.
    if (data.Delta < kDamageShakeDelta) Shake(m_DamageShake.GetShakeInstance(std::fabs(data.Delta / 100)));
}

void FPCameraController::On_PlayerLanded(const float& landingSpeed) {
    if (landingSpeed > m_LandThreeshold) Shake(m_LandShake.GetShakeInstance());
}

void FPCameraController::LateUpdate() {
    m_PositionAddShake = Vector3::Zero();
    m_RotationAddShake = Vector3::Zero();
    for (size_t i = 0; i < m_ShakeInstances.size();) {
        ShakeInstance& shake = m_ShakeInstances[i];
        const ShakeState state = shake.CurrentState();
        // An inactive shake without DeleteOnInactive stays in the list and adds nothing while it
        // is inactive.
        if (state == ShakeState::Inactive && shake.DeleteOnInactive) {
            m_ShakeInstances.erase(m_ShakeInstances.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing moves the next shake to index i, so i must not advance here or that shake
            // would be skipped.
            continue;
        }
        if (state != ShakeState::Inactive) {
            m_PositionAddShake += Vector3::Scale(shake.UpdateShake(), shake.PositionInfluence);
            m_RotationAddShake += Vector3::Scale(shake.UpdateShake(), shake.RotationInfluence);
        }
        ++i;
    }

    const PlayerEventHandler* player = m_Player.Get();
    const float dt = Time::Delta();
    const float speed = player ? player->Velocity.Get().Magnitude() : 0;
    // Both bobs are asked for an offset each frame, through Cooldown when their activity is off or
    // there is no player, and the results add up.
    const Vector3 walk =
        player && player->Walk.Active() ? m_WalkHeadbob.CalculateBob(speed, dt) : m_WalkHeadbob.Cooldown(dt);
    const Vector3 run =
        player && player->Run.Active() ? m_RunHeadbob.CalculateBob(speed, dt) : m_RunHeadbob.Cooldown(dt);
    m_PositionAddBob = walk + run;

    Transform& holder = GetTransform();
    // These calls replace the local pose, so an offset other code puts on this transform is lost
    // each frame. The bob moves the position and leaves the rotation alone.
    holder.SetLocalPosition(m_PositionAddShake + m_PositionAddBob);
    holder.SetLocalEulerAngles(m_RotationAddShake);
}

}  // namespace cw
