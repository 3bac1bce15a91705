/*
 * Turns the widget hierarchy into rectangles and matrices. Locate recurses up to the root canvas,
 * where RootCanvasMatrix supplies the scaling to pixels; on the way back each object takes its
 * rectangle from ChildRect and multiplies its own matrix onto its parent's. Each rectangle is
 * relative to its object's pivot, so it belongs with the matrix found in the same walk. The other
 * functions carry points and rectangles through such a matrix, and InverseApply brings a screen
 * point back.
 */
#include "engine/ui/UiLayout.h"

#include <cmath>

#include "engine/core/Display.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace cw::UiLayout {

namespace {

SceneObject* LayoutParent(const SceneObject& obj) {
    Transform* p = obj.GetTransform().Parent();
    return p ? &p->GameObject() : nullptr;
}

// The pivot offset in the parent, then the Transform's local rotation and scale.
Matrix4x4 PivotToParent(const SceneObject& obj, const Vector2& pivotInParent) {
    const Transform& t = obj.GetTransform();
    return Matrix4x4::TRS({pivotInParent.x, pivotInParent.y, 0}, t.LocalRotation(), t.LocalScale());
}

}  // namespace

// Own rectangle and own-space-to-screen matrix in one walk up the hierarchy (O(depth)).
void Locate(const SceneObject& obj, Matrix4x4& toScreen, Rect& rect) {
    if (IsRootCanvas(obj)) {
        toScreen = RootCanvasMatrix(*obj.GetComponent<Canvas>(), rect);
        return;
    }
    Matrix4x4 parentMatrix = Matrix4x4::Identity();
    Rect parentRect{0, 0, Display::Width(), Display::Height()};
    // The recursion replaces the full-screen default with the parent's matrix and rectangle
    // together. A parentless object that is no root canvas keeps the default and lays out directly
    // in pixels.
    if (SceneObject* parent = LayoutParent(obj)) Locate(*parent, parentMatrix, parentRect);
    Vector2 pivot;
    rect = ChildRect(obj, parentRect, pivot);
    // The child's matrix stands on the right, so a point enters the parent's space first and the
    // screen after that.
    toScreen = parentMatrix * PivotToParent(obj, pivot);
}

bool IsRootCanvas(const SceneObject& obj) {
    auto* canvas = obj.GetComponent<Canvas>();
    return canvas && canvas->IsRootCanvas();
}

Matrix4x4 RootCanvasMatrix(const Canvas& canvas, Rect& rect) {
    const float s = canvas.ScaleFactor();
    const Vector2 screen = Display::Size();
    const Vector2 size = screen / s;
    Vector2 pivot{0.5f, 0.5f};
    if (auto* rt = canvas.GameObject().GetComponent<RectTransform>()) pivot = rt->Pivot();
    rect = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // With a 1280 x 720 screen, scale factor 2 and a centred pivot, the rectangle is (-320, -180,
    // 640, 360); its first corner maps to -320 * 2 + 640 = 0 and -180 * 2 + 360 = 0, the screen's
    // origin.
    return Matrix4x4::Translate({pivot.x * screen.x, pivot.y * screen.y, 0}) * Matrix4x4::Scale({s, s, 1});
}

Rect ChildRect(const SceneObject& obj, const Rect& parentRect, Vector2& pivotInParent) {
    return ChildRect(obj.GetComponent<RectTransform>(), parentRect, pivotInParent);
}

Rect ChildRect(const RectTransform* rt, const Rect& parentRect, Vector2& pivotInParent) {
    // No RectTransform: the object fills its parent (a plain grouping node).
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, sizeDelta{0, 0}, anchored{0, 0};
    if (rt) {
        anchorMin = rt->AnchorMin();
        anchorMax = rt->AnchorMax();
        pivot = rt->Pivot();
        sizeDelta = rt->SizeDelta();
        anchored = rt->AnchoredPosition();
    }
    const Vector2 origin = parentRect.position();
    const Vector2 psize = parentRect.size();
    const Vector2 lo = origin + Vector2::Scale(anchorMin, psize);
    const Vector2 hi = origin + Vector2::Scale(anchorMax, psize);
    // Equal anchors make hi - lo zero, so sizeDelta is the whole size. Spread anchors add it to
    // the span: a parent 100 wide with anchors 0 and 1 and sizeDelta -20 gives 80.
    const Vector2 size = (hi - lo) + sizeDelta;
    pivotInParent = lo + Vector2::Scale(hi - lo, pivot) + anchored;
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect LocalRect(const SceneObject& obj) {
    Matrix4x4 m;
    Rect r;
    Locate(obj, m, r);
    return r;
}

Matrix4x4 LocalToParent(const SceneObject& obj, const Rect& parentRect) {
    Vector2 pivot;
    ChildRect(obj, parentRect, pivot);
    return PivotToParent(obj, pivot);
}

Matrix4x4 LocalToScreen(const SceneObject& obj) {
    Matrix4x4 m;
    Rect r;
    Locate(obj, m, r);
    return m;
}

Vector2 Apply(const Matrix4x4& m, const Vector2& p) {
    const Vector3 q = m.MultiplyPoint3x4({p.x, p.y, 0});
    return {q.x, q.y};
}

std::array<Vector2, 4> ScreenCorners(const Matrix4x4& m, const Rect& r) {
    return {Apply(m, {r.xMin(), r.yMin()}), Apply(m, {r.xMin(), r.yMax()}), Apply(m, {r.xMax(), r.yMax()}),
            Apply(m, {r.xMax(), r.yMin()})};
}

Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
    const std::array<Vector2, 4> corners = ScreenCorners(m, r);
    Vector2 lo = corners[0], hi = corners[0];
    // Rotation can make any corner the extreme one, so all four are compared.
    for (const Vector2& c : corners) {
        lo = Vector2::Min(lo, c);
        hi = Vector2::Max(hi, c);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool ScreenToLocal(const SceneObject& obj, const Vector2& screenPoint, Vector2& local) {
    return InverseApply(LocalToScreen(obj), screenPoint, local);
}

bool InverseApply(const Matrix4x4& m, const Vector2& p, Vector2& local) {
    // Widgets are flat: invert the 2-D affine part, so a zero z scale stays harmless.
    const double a = m.At(0, 0), b = m.At(0, 1), c = m.At(1, 0), d = m.At(1, 1);
    const double det = a * d - b * c;
    // A flattened matrix has no inverse; `local` is left untouched here.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
    const double x = p.x - m.At(0, 3), y = p.y - m.At(1, 3);
    local = {static_cast<float>((d * x - b * y) / det), static_cast<float>((a * y - c * x) / det)};
    // The cast to float can overflow, so `local` may have been written even when the result is
    // false.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace cw::UiLayout
