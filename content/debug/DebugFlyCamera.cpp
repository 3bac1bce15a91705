/*
 * Flies the camera by keeping its own world position, yaw and pitch and writing them over the
 * transform each frame. Enabling saves the local pose and blocks the player's input; disabling
 * undoes both. The toggle keeps no state of its own: it reads and sets the component's enabled
 * flag, adding the component on first use.
 */
#include "content/debug/DebugFlyCamera.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GameController.h"
#include "game/player/InputManager.h"

namespace cw {

void DebugFlyCamera::OnEnable() {
    Transform& t = GetTransform();
    // Saved relative to the parent, so switching back puts the camera where the head is by then,
    // not where it was.
    m_restLocalPosition = t.LocalPosition();
    m_restLocalRotation = t.LocalRotation();
    m_position = t.Position();
    const Vector3 e = t.EulerAngles();
    m_yaw = e.y;
    // Brings the angle into -180 to 180 so that the pitch clamp works: 350 becomes -10, where
    // clamping 350 itself would give 89.
    m_pitch = e.x > 180 ? e.x - 360 : e.x;
    if (InputManager* input = GameController::InputManager()) input->SetBlocked(true);
}

void DebugFlyCamera::OnDisable() {
    Transform& t = GetTransform();
    t.SetLocalPosition(m_restLocalPosition);
    t.SetLocalRotation(m_restLocalRotation);
    if (InputManager* input = GameController::InputManager()) input->SetBlocked(false);
}

void DebugFlyCamera::Update() {
    Transform& t = GetTransform();
    if (m_lookEnabled && (Input::CursorLocked() || Input::GetMouseButton(1))) {
        const Vector2 d = Input::MouseDelta();
        m_yaw += d.x * m_LookSensitivity;
        // Stops short of 90 degrees so the view can't tip over backwards.
        m_pitch = std::clamp(m_pitch - d.y * m_LookSensitivity, -89.0f, 89.0f);
    }
    const Quaternion view = Quaternion::Euler(m_pitch, m_yaw, 0);
    Vector3 move;
    if (Input::GetKey(KeyCode::W)) move += view * Vector3::Forward();
    if (Input::GetKey(KeyCode::S)) move -= view * Vector3::Forward();
    if (Input::GetKey(KeyCode::D)) move += view * Vector3::Right();
    if (Input::GetKey(KeyCode::A)) move -= view * Vector3::Right();
    // E and Q follow the world's up axis, while the other keys follow the view, pitch included.
    if (Input::GetKey(KeyCode::E)) move += Vector3::Up();
    if (Input::GetKey(KeyCode::Q)) move -= Vector3::Up();
    // Opposite keys cancel out, leaving nothing to normalise. Normalising keeps W and D together
    // no faster than W alone.
    if (move.SqrMagnitude() > 0) {
        const float speed = m_Speed * (Input::GetKey(KeyCode::LeftShift) ? m_FastFactor : 1);
        // Unscaled: the camera flies on while the game is paused or slowed.
        m_position += move.Normalized() * (speed * Time::UnscaledDelta());
    }
    // Set every frame: the player's head keeps moving the camera's parent.
    t.SetPositionAndRotation(m_position, view);
}

void FreeCameraToggle::Update() {
    if (Input::GetKeyDown(KeyCode::F4)) SetFlying(!Flying());
}

bool FreeCameraToggle::Flying() const {
    const Camera* camera = GameController::WorldCamera();
    const DebugFlyCamera* fly = camera ? camera->GameObject().GetComponent<DebugFlyCamera>() : nullptr;
    return fly && fly->Enabled();
}

void FreeCameraToggle::SetFlying(bool flying) {
    Camera* camera = GameController::WorldCamera();
    if (!camera) return;
    DebugFlyCamera* fly = camera->GameObject().GetComponent<DebugFlyCamera>();
    if (!fly) {
        // Switching off a camera that never flew must not add the component, since adding it
        // starts the flight.
        if (!flying) return;
        fly = &camera->GameObject().AddComponent<DebugFlyCamera>();  // enabled on adding
        return;
    }
    fly->SetEnabled(flying);
}

}  // namespace cw
