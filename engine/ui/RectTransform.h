#pragma once
// The rectangle of a widget, kept next to the object's Transform (which keeps the hierarchy,
// the local rotation and the local scale; its local position is not used by widgets).
//
// The rectangle is placed in the parent's rectangle (or the canvas, or the screen) by
// anchors: AnchorMin/AnchorMax are fractions of the parent's size. When they are equal the
// rectangle has the size SizeDelta; otherwise it stretches between the anchor points and
// SizeDelta is added to the stretched size. AnchoredPosition moves the Pivot (a fraction of
// the own size) away from the anchor reference point. Units are canvas units: screen pixels
// divided by the canvas's scale factor. An object under a canvas without a RectTransform is
// laid out as a rectangle that fills its parent.

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace cw {

class Canvas;

class RectTransform : public Component {
public:
    const Vector2& AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(const Vector2& v) { m_AnchorMin = v; }
    const Vector2& AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(const Vector2& v) { m_AnchorMax = v; }
    /// Sets both anchors.
    void SetAnchors(const Vector2& min, const Vector2& max) {
        m_AnchorMin = min;
        m_AnchorMax = max;
    }
    const Vector2& Pivot() const { return m_Pivot; }
    void SetPivot(const Vector2& v) { m_Pivot = v; }
    const Vector2& SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vector2& v) { m_SizeDelta = v; }
    const Vector2& AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(const Vector2& v) { m_AnchoredPosition = v; }

    /// Anchors, pivot, size and position in one call (a fixed-size rectangle when min == max).
    void Set(const Vector2& anchorMin, const Vector2& anchorMax, const Vector2& pivot,
             const Vector2& sizeDelta, const Vector2& anchoredPosition);
    /// Makes the rectangle fill its parent exactly (anchors 0..1, no offsets).
    void Stretch();

    /// The rectangle in its own space, relative to the pivot (canvas units).
    Rect GetRect() const;
    /// The size in canvas units.
    Vector2 Size() const { return GetRect().size(); }
    /// Sets SizeDelta so that the rectangle gets `size` with the current anchors.
    void SetSize(const Vector2& size);

    /// Own space (relative to the pivot) to screen pixels.
    Matrix4x4 LocalToScreenMatrix() const;
    /// The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetScreenCorners() const;
    /// The axis-aligned screen rectangle around the corners.
    Rect ScreenRect() const;
    /// The pivot's position in screen pixels.
    Vector2 ScreenPosition() const;
    /// Moves the rectangle (through AnchoredPosition) so that its pivot lands on `screenPoint`.
    void SetScreenPosition(const Vector2& screenPoint);
    /// Converts a screen point to own space (relative to the pivot). False when the
    /// rectangle is degenerate (zero scale).
    bool ScreenToLocal(const Vector2& screenPoint, Vector2& local) const;
    /// True when `screenPoint` lies inside the rectangle (rotation and scale honoured).
    bool ContainsScreenPoint(const Vector2& screenPoint) const;

    /// The canvas this rectangle belongs to (nearest Canvas on it or above it), or null.
    Canvas* GetCanvas() const;

private:
    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_SizeDelta{100, 100};
    Vector2 m_AnchoredPosition{0, 0};
};

}  // namespace cw
