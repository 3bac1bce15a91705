#pragma once
// A free-flying camera for looking at a level before the player exists: W/A/S/D move,
// Q/E sink and rise, left Shift hurries; the mouse turns the view while the pointer is
// captured (click the window) or while the right mouse button is held. It switches itself
// off when a player (an object tagged "Player") is in the scene, unless it is that player's
// own camera (the placeholder player carries it as its "World Camera").

#include "engine/scene/Component.h"

namespace cw {

class DebugFlyCamera : public Component {
public:
    float m_Speed = 12;          // metres per second
    float m_FastFactor = 4;
    float m_LookSensitivity = 0.15f;  // degrees per pixel

    /// Lets the mouse turn the view, or not (an open inventory screen keeps the view still).
    void SetLookEnabled(bool enabled) { m_lookEnabled = enabled; }
    /// True while the mouse may turn the view.
    bool LookEnabled() const { return m_lookEnabled; }

    void Start() override;
    void Update() override;

private:
    float m_yaw = 0, m_pitch = 0;
    bool m_lookEnabled = true;
};

}  // namespace cw
