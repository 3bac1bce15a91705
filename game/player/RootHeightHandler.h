#pragma once
// Lowers the view root while the player crouches and raises it back on standing up,
// moving at a fixed speed every physics step.

#include "engine/scene/Routine.h"
#include "game/core/PlayerBehaviour.h"

namespace cw {

class RootHeightHandler : public PlayerBehaviour {
public:
    float m_CrouchOffset = -1;
    /// Units per second.
    float m_CrouchSpeed = 5;

    void Start() override;
    /// Moves the root towards `target` below (or above) its start height.
    Routine SetOffsetOnY(float target);
    float CurrentOffsetOnY() const { return m_CurrentOffsetOnY; }

private:
    void OnStart_Crouch();
    void OnStop_Crouch();

    float m_CurrentOffsetOnY = 0;
    float m_InitialHeight = 0;
};

}  // namespace cw
