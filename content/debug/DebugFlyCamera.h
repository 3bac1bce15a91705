#pragma once
// The free camera, a debug tool: F4 (FreeCameraToggle) takes the world camera off the
// player's head and flies it: W/A/S/D move, Q/E sink and rise, left Shift hurries; the mouse
// turns the view while the pointer is captured or while the right mouse button is held.
// While it flies the player's named inputs read as released, so the body stands still; F4
// again puts the camera back on the head. Off by default.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace cw {

class DebugFlyCamera : public Component {
public:
    float m_Speed = 12;  // metres per second
    float m_FastFactor = 4;
    float m_LookSensitivity = 0.15f;  // degrees per pixel

    /// Lets the mouse turn the view, or not.
    void SetLookEnabled(bool enabled) { m_lookEnabled = enabled; }
    bool LookEnabled() const { return m_lookEnabled; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float m_yaw = 0, m_pitch = 0;
    Vector3 m_position;
    Vector3 m_restLocalPosition;
    Quaternion m_restLocalRotation;
    bool m_lookEnabled = true;
};

/// F4 switches the free camera on the world camera on and off.
class FreeCameraToggle : public Component {
public:
    void Update() override;
    /// Flies the world camera (true) or puts it back on the player (false).
    void SetFlying(bool flying);
    bool Flying() const;
};

}  // namespace cw
