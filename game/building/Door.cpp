/*
 * Swings a door model towards its open or closed rotation in a routine, with the collider off
 * until it arrives. A use during a swing, once the threshold has passed, stops the old routine and
 * turns back from the current angle.
 */
#include "game/building/Door.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/ItemSelectionMethod.h"

namespace cw {

namespace {
constexpr const char* kAnimationRoutine = "C_Animate";
}

void Door::OnInteract(PlayerEventHandler&) {
    if (!(Time::Now() > m_NextTimeCanInteract)) return;
    StopRoutine(kAnimationRoutine);
    const bool open = !m_Open;
    StartRoutine(C_Animate(open), kAnimationRoutine);
    m_NextTimeCanInteract = static_cast<float>(Time::Now()) + m_InteractionThreeshold;
    // C_Animate sets m_Open before its first wait; the sound picked here fits the new state only
    // once the routine has run that far.
    SoundPlayer& sound = m_Open ? m_DoorOpen : m_DoorClose;
    sound.PlayAtPosition(ItemSelectionMethod::RandomlyButExcludeLast, GetTransform().Position(), 1);
}

Routine Door::C_Animate(bool open) {
    if (Collider* c = m_Collider.Get()) c->SetEnabled(false);
    m_Open = open;
    const Quaternion target = Quaternion::Euler(open ? m_OpenRotation : m_ClosedRotation);
    while (SceneObject* model = m_Model.Get()) {
        Transform& t = model->GetTransform();
        if (Quaternion::Angle(target, t.LocalRotation()) <= kArrivedAngle) break;
        t.SetLocalRotation(Quaternion::Lerp(t.LocalRotation(), target, m_AnimationSpeed * Time::Delta()));
        co_await NextFrame{};
    }
    if (Collider* c = m_Collider.Get()) c->SetEnabled(true);
}

}  // namespace cw
