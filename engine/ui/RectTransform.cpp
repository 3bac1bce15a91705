/*
 * Stores the anchors, pivot, size and offset of a widget and leaves the geometry to UiLayout,
 * which is asked afresh on each query, so no cached result can go stale here. SetSize and
 * SetScreenPosition measure the present layout first and then add the difference to a stored
 * field. Conversions to screen pixels use the local-to-screen matrix, and hit tests use its
 * inverse.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace cw {

void RectTransform::Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
                        const Vector2& sizeDelta, const Vector2& anchoredPosition) {
    m_AnchorMin = anchorMin;
    m_AnchorMax = anchorMax;
    m_Pivot = pivot;
    m_SizeDelta = sizeDelta;
    m_AnchoredPosition = anchoredPosition;
}

void RectTransform::Stretch() {
    Set({0, 0}, {1, 1}, m_Pivot, {0, 0}, {0, 0});
}

Rect RectTransform::GetRect() const {
    return UiLayout::LocalRect(GameObject());
}

void RectTransform::SetSize(const Vector2& size) {
    const Vector2 current = GetRect().size();
    // Adding the difference also works for stretched anchors. In a parent 400 wide, with anchors 0
    // to 1 and SizeDelta -20, the width is 380; asking for 300 adds -80, so SizeDelta becomes
    // -100.
    m_SizeDelta += size - current;
}

Matrix4x4 RectTransform::LocalToScreenMatrix() const {
    return UiLayout::LocalToScreen(GameObject());
}

std::array<Vector2, 4> RectTransform::GetScreenCorners() const {
    Matrix4x4 m;
    Rect r;
    UiLayout::Locate(GameObject(), m, r);
    return UiLayout::ScreenCorners(m, r);
}

Rect RectTransform::ScreenRect() const {
    Matrix4x4 m;
    Rect r;
    UiLayout::Locate(GameObject(), m, r);
    return UiLayout::ScreenBounds(m, r);
}

Vector2 RectTransform::ScreenPosition() const {
    return UiLayout::Apply(LocalToScreenMatrix(), {0, 0});
}

void RectTransform::SetScreenPosition(const Vector2& screenPoint) {
    // The pivot moves with AnchoredPosition in the parent's space: map both points there.
    const Transform* parent = GetTransform().Parent();
    if (UiLayout::IsRootCanvas(GameObject())) return;  // a root canvas always covers the screen
    Matrix4x4 parentToScreen = parent ? UiLayout::LocalToScreen(parent->GameObject()) : Matrix4x4::Identity();
    Vector2 target, current;
    // If the parent's matrix cannot be inverted, the position stays as it was.
    if (!UiLayout::InverseApply(parentToScreen, screenPoint, target)) return;
    if (!UiLayout::InverseApply(parentToScreen, ScreenPosition(), current)) return;
    // Both points are in parent units here: under a scale of 2, going from pixel 100 to pixel 300
    // adds 100.
    m_AnchoredPosition += target - current;
}

bool RectTransform::ScreenToLocal(const Vector2& screenPoint, Vector2& local) const {
    return UiLayout::InverseApply(LocalToScreenMatrix(), screenPoint, local);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) const {
    Vector2 local;
    // A rectangle whose matrix cannot be inverted contains no point.
    if (!ScreenToLocal(screenPoint, local)) return false;
    return GetRect().Contains(local);
}

Canvas* RectTransform::GetCanvas() const {
    return GameObject().GetComponentInParent<Canvas>();
}

}  // namespace cw
