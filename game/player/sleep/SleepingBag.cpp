/*
 * Turns the bag-local offsets into world poses and starts a sleep when the player uses the bag at
 * night.
 */
#include "game/player/sleep/SleepingBag.h"

#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"
#include "game/core/PlayerEventHandler.h"
#include "game/world/TimeOfDay.h"

namespace cw {

Vector3 SleepingBag::SpawnPosOffset() const {
    const Transform& at = GetTransform();
    return at.Position() + at.TransformVector(m_SpawnPosOffset);
}

Vector3 SleepingBag::SleepPosition() const {
    const Transform& at = GetTransform();
    return at.Position() + at.TransformVector(m_SleepPosOffset);
}

Quaternion SleepingBag::SleepRotation() const {
    // With the bag's rotation on the left, the Euler offset applies in the bag's own frame.
    return GetTransform().Rotation() * Quaternion::Euler(m_SleepRotOffset);
}

void SleepingBag::OnInteract(PlayerEventHandler& player) {
    if (player.Sleep.Active()) return;
    const TimeOfDay* clock = TimeOfDay::Instance();
    if (!clock || !clock->State.Is(ET::TimeOfDay::Night)) return;
    // Sleep is forced on only once the attempt has been accepted; a refusal leaves the activity
    // untouched.
    if (player.StartSleeping.Try(Handle<SleepingBag>(this))) player.Sleep.ForceStart();
}

}  // namespace cw
