#include "content/debug/DebugFlyCamera.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace cw {

void DebugFlyCamera::Start() {
    // A real player brings its own view; the placeholder player flies with this one.
    if (SceneObject* player = Engine::Current().FindWithTag("Player")) {
        bool own = false;
        for (Transform* t = &GetTransform(); t && !own; t = t->Parent()) own = &t->GameObject() == player;
        if (!own) {
            SetEnabled(false);
            return;
        }
    }
    Vector3 e = GetTransform().EulerAngles();
    m_yaw = e.y;
    m_pitch = e.x > 180 ? e.x - 360 : e.x;
}

void DebugFlyCamera::Update() {
    Transform& t = GetTransform();
    if (m_lookEnabled && (Input::CursorLocked() || Input::GetMouseButton(1))) {
        const Vector2 d = Input::MouseDelta();
        m_yaw += d.x * m_LookSensitivity;
        m_pitch = std::clamp(m_pitch - d.y * m_LookSensitivity, -89.0f, 89.0f);
        t.SetEulerAngles({m_pitch, m_yaw, 0});
    }
    Vector3 move;
    if (Input::GetKey(KeyCode::W)) move += t.Forward();
    if (Input::GetKey(KeyCode::S)) move -= t.Forward();
    if (Input::GetKey(KeyCode::D)) move += t.Right();
    if (Input::GetKey(KeyCode::A)) move -= t.Right();
    if (Input::GetKey(KeyCode::E)) move += Vector3::Up();
    if (Input::GetKey(KeyCode::Q)) move -= Vector3::Up();
    if (move.SqrMagnitude() == 0) return;
    const float speed = m_Speed * (Input::GetKey(KeyCode::LeftShift) ? m_FastFactor : 1);
    t.SetPosition(t.Position() + move.Normalized() * (speed * Time::Delta()));
}

}  // namespace cw
