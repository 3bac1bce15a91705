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

// Every camera alive, of every engine, in no order. A camera counts from its making, so the
// answers are those of a walk over the objects, which meets a camera as soon as it is on an
// active object (also before it woke).
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

// Whether the walk of `engine`'s live objects would offer `c`: enabled, not being destroyed, on
// an active object of one of the engine's scenes.
bool Candidate(const Camera& c, Engine& engine) {
    if (!c.IsAttached() || !c.Enabled() || c.IsDestroying()) return false;
    const SceneObject& o = c.GameObject();
    if (!o.ActiveInHierarchy()) return false;
    const Scene* scene = &o.GetScene();
    if (scene == &engine.PersistentScene()) return true;
    for (const auto& s : engine.Scenes())
        if (s.get() == scene) return true;
    return false;
}

// Where the walk meets a camera: the scene's place (loaded ones in order, the persistent one
// last), the sibling index of each object from the root down, then the component's index.
struct WalkPlace {
    std::vector<size_t> path;
    size_t component = 0;
    Camera* camera = nullptr;
};

WalkPlace PlaceOf(Camera& c, Engine& engine) {
    WalkPlace place;
    place.camera = &c;
    const SceneObject& o = c.GameObject();
    const Scene& scene = o.GetScene();
    const auto& scenes = engine.Scenes();
    size_t rank = scenes.size();
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i].get() == &scene) rank = i;
    for (const Transform* t = &o.GetTransform(); t; t = t->Parent()) {
        size_t index = 0;
        if (const Transform* parent = t->Parent()) {
            const std::vector<Transform*>& siblings = parent->Children();
            index = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin());
        } else {
            const std::vector<SceneObject*>& roots = scene.Roots();
            index =
                static_cast<size_t>(std::find(roots.begin(), roots.end(), &t->GameObject()) - roots.begin());
        }
        place.path.push_back(index);
    }
    place.path.push_back(rank);
    std::reverse(place.path.begin(), place.path.end());
    const auto& components = o.Components();
    for (size_t i = 0; i < components.size(); ++i)
        if (components[i].get() == &c) place.component = i;
    return place;
}

// The walk meets `a` first: a parent before its children, then sibling order.
bool WalkBefore(const WalkPlace& a, const WalkPlace& b) {
    if (a.path != b.path)
        return std::lexicographical_compare(a.path.begin(), a.path.end(), b.path.begin(), b.path.end());
    return a.component < b.component;
}

// The camera of `cameras` the walk meets first.
Camera* FirstInWalk(const std::vector<Camera*>& cameras, Engine& engine) {
    if (cameras.empty()) return nullptr;
    if (cameras.size() == 1) return cameras.front();
    WalkPlace best = PlaceOf(*cameras.front(), engine);
    for (size_t i = 1; i < cameras.size(); ++i) {
        WalkPlace place = PlaceOf(*cameras[i], engine);
        if (WalkBefore(place, best)) best = std::move(place);
    }
    return best.camera;
}
}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::vector<Camera*>& cameras = Registry();
    auto it = std::find(cameras.begin(), cameras.end(), this);
    if (it == cameras.end()) return;
    *it = cameras.back();
    cameras.pop_back();
}

void Camera::SetFieldOfView(float degrees) {
    if (std::isnan(degrees)) return;
    m_FieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
    if (std::isnan(distance)) return;
    m_NearClipPlane = std::max(distance, 0.001f);
    // A near plane moved past the far one pushes the far plane along: near 2000 with far 1000
    // leaves far at about 2000.01, because the projection needs some depth between the two.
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
    // A rectangle without area gives 1 instead of dividing by zero.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Unit scale stands in for the object's own, so a scaled object does not stretch what its
    // camera sees.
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
    // Maps 0..1 to -1..1, then scales by the half extents: with a 90 degree field and aspect 2,
    // viewport (1, 0.5) gives (2, 0, 1). Keeping z at 1 lets the near distance below scale the
    // vector straight onto the near plane.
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
    // The division uses the nudged z but the returned z is the true one, so a caller can tell a
    // point behind the camera by its negative sign.
    return {(view.x / (z * halfW)) * 0.5f + 0.5f, (view.y / (z * halfH)) * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewportPoint) const {
    const float halfH = std::tan(m_FieldOfView * 0.5f * kDegToRad);
    const float halfW = halfH * Aspect();
    const float z = viewportPoint.z;
    // Undoes the perspective division of WorldToViewportPoint: the half extents grow with z, so at
    // z 0 every x and y lands on the camera's position.
    const Vector3 view{(viewportPoint.x * 2 - 1) * halfW * z, (viewportPoint.y * 2 - 1) * halfH * z, z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screenPoint));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screenPoint) const {
    const Rect r = PixelRect();
    // A zero width or height divides by 1, which avoids a division by zero.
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
    // The game has a handful of cameras: gathering them costs next to nothing.
    std::vector<Camera*> tagged, any;
    for (Camera* c : Registry()) {
        if (!Candidate(*c, *engine)) continue;
        any.push_back(c);
        if (c->GameObject().CompareTag("MainCamera")) tagged.push_back(c);
    }
    return FirstInWalk(tagged.empty() ? any : tagged, *engine);
}

std::vector<Camera*> Camera::AllCameras() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return {};
    std::vector<Camera*> out;
    bool unordered = false;  // a depth that is not a number: keep the walk's order for all
    for (Camera* c : Registry()) {
        if (!Candidate(*c, *engine)) continue;
        out.push_back(c);
        unordered = unordered || std::isnan(c->Depth());
    }
    const auto byDepth = [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); };
    const auto inWalkOrder = [engine](std::vector<Camera*>::iterator from,
                                      std::vector<Camera*>::iterator to) {
        if (to - from < 2) return;
        std::vector<WalkPlace> places;
        for (auto it = from; it != to; ++it) places.push_back(PlaceOf(**it, *engine));
        std::sort(places.begin(), places.end(), WalkBefore);
        for (const WalkPlace& place : places) *from++ = place.camera;
    };
    if (unordered) {
        inWalkOrder(out.begin(), out.end());
        std::stable_sort(out.begin(), out.end(), byDepth);
        return out;
    }
    // By depth, and cameras of equal depth in the walk's order (where objects are looked up).
    std::sort(out.begin(), out.end(), byDepth);
    for (auto from = out.begin(); from != out.end();) {
        auto to = std::upper_bound(from, out.end(), *from, byDepth);
        inWalkOrder(from, to);
        from = to;
    }
    return out;
}

}  // namespace cw
