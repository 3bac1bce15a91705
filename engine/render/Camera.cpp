#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Display.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace cw {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void Camera::SetFieldOfView(float degrees) {
    if (std::isnan(degrees)) return;
    m_FieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    if (std::isnan(distance)) return;
    m_NearClipPlane = std::max(distance, 0.001f);
    if (m_FarClipPlane <= m_NearClipPlane) m_FarClipPlane = m_NearClipPlane + 0.01f;
}

void Camera::SetFarClipPlane(float distance) {
    if (std::isnan(distance)) return;
    m_FarClipPlane = std::max(distance, m_NearClipPlane + 0.01f);
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(Display::Width());
    const float h = static_cast<float>(Display::Height());
    return {m_ViewportRect.x * w, m_ViewportRect.y * h, m_ViewportRect.width * w, m_ViewportRect.height * h};
}

float Camera::Aspect() const {
    if (m_Aspect > 0) return m_Aspect;
    const Rect r = PixelRect();
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    return Matrix4x4::TRS(t.Position(), t.Rotation(), Vector3::One()).Inverse();
}

Matrix4x4 Camera::ProjectionMatrix() const {
    return Matrix4x4::Perspective(m_FieldOfView, Aspect(), m_NearClipPlane, m_FarClipPlane);
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    // Through the point on the near plane: the view direction scaled by the frustum's
    // half extents at unit distance.
    const float halfH = std::tan(m_FieldOfView * 0.5f * kDegToRad);
    const float halfW = halfH * Aspect();
    const Vector3 viewDir{(viewportPoint.x * 2 - 1) * halfW, (viewportPoint.y * 2 - 1) * halfH, 1};
    const Transform& t = GetTransform();
    const Vector3 worldDir = t.Rotation() * viewDir;
    return Ray(t.Position() + worldDir * m_NearClipPlane, worldDir);
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Vector3 view = WorldToCameraMatrix().MultiplyPoint3x4(worldPoint);
    const float halfH = std::tan(m_FieldOfView * 0.5f * kDegToRad);
    const float halfW = halfH * Aspect();
    // A point in the camera's plane has no projection; report it at the centre line.
    const float z = std::fabs(view.z) < 1e-7f ? 1e-7f : view.z;
    return {(view.x / (z * halfW)) * 0.5f + 0.5f, (view.y / (z * halfH)) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    const float halfH = std::tan(m_FieldOfView * 0.5f * kDegToRad);
    const float halfW = halfH * Aspect();
    const float z = viewportPoint.z;
    const Vector3 view{(viewportPoint.x * 2 - 1) * halfW * z, (viewportPoint.y * 2 - 1) * halfH * z, z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint) const {
    const Rect r = PixelRect();
    const float w = r.width != 0 ? r.width : 1;
    const float h = r.height != 0 ? r.height : 1;
    return {(screenPoint.x - r.x) / w, (screenPoint.y - r.y) / h, screenPoint.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewportPoint) const {
    const Rect r = PixelRect();
    return {r.x + viewportPoint.x * r.width, r.y + viewportPoint.y * r.height, viewportPoint.z};
}

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    engine->ForEachLiveObject([&](SceneObject& o) {
        if (tagged || !o.ActiveInHierarchy()) return;
        for (Camera* c : o.GetComponents<Camera>()) {
            if (!c->Enabled()) continue;
            if (!first) first = c;
            if (o.CompareTag("MainCamera")) {
                tagged = c;
                return;
            }
        }
    });
    return tagged ? tagged : first;
}

std::vector<Camera*> Camera::AllCameras() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return {};
    std::vector<Camera*> out;
    for (Camera* c : engine->FindObjectsOfType<Camera>())
        if (c->Enabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return out;
}

}  // namespace cw
