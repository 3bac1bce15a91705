/*
 * Moves the view root between its start height and a crouched one. Start records the height and
 * subscribes to the hub's Crouch activity; a start or stop then launches a routine that shifts one
 * shared offset, so turning back midway continues from the current height.
 */
#include "game/player/RootHeightHandler.h"

#include "engine/math/Mathf.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace cw {

void RootHeightHandler::Start() {
    m_InitialHeight = GetTransform().LocalPosition().y;
    PlayerEventHandler* player = Player();
    if (!player) return;
    player->Crouch.AddStartListener(Activity::Listener::Bind<&RootHeightHandler::OnStart_Crouch>(this));
    player->Crouch.AddStopListener(Activity::Listener::Bind<&RootHeightHandler::OnStop_Crouch>(this));
}

void RootHeightHandler::OnStart_Crouch() {
    // A routine still heading for the other target would fight the new one over the same offset.
    StopAllRoutines();
    StartRoutine(SetOffsetOnY(m_CrouchOffset));
}

void RootHeightHandler::OnStop_Crouch() {
    StopAllRoutines();
    StartRoutine(SetOffsetOnY(0));
}

Routine RootHeightHandler::SetOffsetOnY(float target) {
    while (m_CurrentOffsetOnY != target) {
        co_await WaitForFixedUpdate{};
        // The physics step is the time that passed since the last resume.
        m_CurrentOffsetOnY =
            Mathf::MoveTowards(m_CurrentOffsetOnY, target, Time::FixedDelta() * m_CrouchSpeed);
        GetTransform().SetLocalPosition({0, m_InitialHeight + m_CurrentOffsetOnY, 0});
    }
}

}  // namespace cw
