#pragma once
// Layout of widget rectangles: where an object's rectangle lies in its parent and on the
// screen. Pure functions of the hierarchy, the RectTransforms, the canvases and the screen
// size, worked out on demand (nothing cached, so nothing goes stale).

#include <array>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace cw {

class SceneObject;
class Canvas;
class RectTransform;

namespace UiLayout {

/// The rectangle of `obj` in its own space, relative to its pivot (canvas units).
Rect LocalRect(const SceneObject& obj);
/// LocalRect and LocalToScreen of `obj` together, in one walk up the hierarchy.
void Locate(const SceneObject& obj, Matrix4x4& toScreen, Rect& rect);
/// The rectangle of a child with `obj`'s RectTransform values inside a parent rectangle
/// `parentRect` (relative to the parent's pivot); also gives the child's pivot position in
/// the parent's space.
Rect ChildRect(const SceneObject& obj, const Rect& parentRect, Vector2& pivotInParent);
/// ChildRect for known RectTransform values (null: fill the parent).
Rect ChildRect(const RectTransform* rt, const Rect& parentRect, Vector2& pivotInParent);
/// The matrix from `obj`'s own space to its parent's own space (pivot offset, then the
/// Transform's local rotation and scale).
Matrix4x4 LocalToParent(const SceneObject& obj, const Rect& parentRect);
/// The matrix from `obj`'s own space to screen pixels.
Matrix4x4 LocalToScreen(const SceneObject& obj);
/// True when `obj` lays out against the screen: a canvas with no canvas above it.
bool IsRootCanvas(const SceneObject& obj);
/// The matrix from a root canvas's own space to screen pixels, and its rectangle.
Matrix4x4 RootCanvasMatrix(const Canvas& canvas, Rect& rect);
/// Converts a screen point to `obj`'s own space. False when the matrix is singular.
bool ScreenToLocal(const SceneObject& obj, const Vector2& screenPoint, Vector2& local);
/// Transforms a 2-D point by a matrix (z = 0).
Vector2 Apply(const Matrix4x4& m, const Vector2& p);
/// The corners of `r` under `m`: (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin).
std::array<Vector2, 4> ScreenCorners(const Matrix4x4& m, const Rect& r);
/// The axis-aligned rectangle around ScreenCorners(m, r).
Rect ScreenBounds(const Matrix4x4& m, const Rect& r);
/// Maps a screen point back through the flat (x, y) part of `m`. False when singular.
bool InverseApply(const Matrix4x4& m, const Vector2& p, Vector2& local);

}  // namespace UiLayout
}  // namespace cw
