#pragma once
// A camera: draws the layers in its culling mask from its object's pose into a part of
// the screen. Cameras draw in Depth order (lower first); a camera that clears only depth
// draws over the ones before it (the held objects of a first-person view).
//
// View space is left-handed like the world: X right, Y up, the camera looks down +Z.
// Viewport points are fractions of the camera's rectangle, (0, 0) at the bottom left;
// screen points are pixels with the origin at the bottom left. The z of a viewport or
// screen point is the distance in front of the camera along its forward axis.

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace cw {

class Camera : public Component {
public:
    enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

    Camera();
    ~Camera() override;
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    /// Vertical field of view in degrees.
    float FieldOfView() const { return m_FieldOfView; }
    /// Sets the vertical field of view (clamped to [0.01, 179]; NaN is ignored).
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return m_NearClipPlane; }
    /// Sets the near plane (at least 0.001; NaN is ignored).
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return m_FarClipPlane; }
    /// Sets the far plane (kept beyond the near plane; NaN is ignored).
    void SetFarClipPlane(float distance);
    /// Width over height: the set value, or the pixel rectangle's when none was set.
    float Aspect() const;
    /// Fixes the aspect (values <= 0 return to the pixel rectangle's).
    void SetAspect(float aspect) { m_Aspect = aspect > 0 ? aspect : 0; }
    float Depth() const { return m_Depth; }
    void SetDepth(float depth) { m_Depth = depth; }
    ClearFlags GetClearFlags() const { return m_ClearFlags; }
    void SetClearFlags(ClearFlags flags) { m_ClearFlags = flags; }
    const Color& BackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(const Color& color) { m_BackgroundColor = color; }
    uint32_t CullingMask() const { return m_CullingMask; }
    void SetCullingMask(uint32_t mask) { m_CullingMask = mask; }
    /// The part of the screen drawn into, as fractions (0..1) of the screen.
    const Rect& ViewportRect() const { return m_ViewportRect; }
    void SetViewportRect(const Rect& rect) { m_ViewportRect = rect; }

    /// The camera's rectangle in screen pixels.
    Rect PixelRect() const;
    /// World to view space (the inverse of the object's pose, scale ignored).
    Matrix4x4 WorldToCameraMatrix() const;
    /// View space to OpenGL clip space.
    Matrix4x4 ProjectionMatrix() const;

    /// The ray from the near plane through a viewport point ((0.5, 0.5) is the centre).
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    /// The ray from the near plane through a screen point in pixels.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    /// A world point as a viewport point; z is the distance in front of the camera.
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    /// A world point as a screen point in pixels; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    /// The world point at a viewport point and distance z in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewportPoint) const;
    /// The world point at a screen point and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
    /// A screen point as a viewport point (z kept).
    Vector3 ScreenToViewportPoint(const Vector3& screenPoint) const;
    /// A viewport point as a screen point (z kept).
    Vector3 ViewportToScreenPoint(const Vector3& viewportPoint) const;

    /// The enabled camera tagged "MainCamera" (the first such one), else the first enabled
    /// camera, else null; "first" in the order of a walk of the current engine's objects
    /// (loaded scenes, then the persistent one; parents before children, in sibling order).
    /// Only the cameras are looked at, not every object.
    static Camera* Main();
    /// The enabled cameras on active objects in drawing order (Depth ascending; equal depths
    /// in the walk's order).
    static std::vector<Camera*> AllCameras();

private:
    float m_FieldOfView = 60;
    float m_NearClipPlane = 0.3f;
    float m_FarClipPlane = 1000;
    float m_Aspect = 0;  // 0: from the pixel rectangle
    float m_Depth = 0;
    ClearFlags m_ClearFlags = ClearFlags::Skybox;
    Color m_BackgroundColor{0.19f, 0.30f, 0.47f, 0};
    uint32_t m_CullingMask = 0xFFFFFFFFu;
    Rect m_ViewportRect{0, 0, 1, 1};
};

}  // namespace cw
