#pragma once
// Walks the widget trees of the enabled root canvases in draw order: canvases by sorting
// order, each tree depth-first with a parent before its children and children in sibling
// order (so later siblings draw on top). Inactive objects and their subtrees are skipped.
// The walk carries the layout, the canvas-group state and the clip rectangle down the tree;
// hit testing and the draw list are both built on it.

#include <functional>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace cw {

class SceneObject;
class Canvas;

struct UiNode {
    SceneObject* object = nullptr;
    Canvas* canvas = nullptr;    // the root canvas of the tree
    Matrix4x4 toScreen;          // own space (relative to the pivot) to screen pixels
    Rect rect;                   // own rectangle relative to the pivot, canvas units
    float alpha = 1;             // combined canvas-group alpha
    bool blocksRaycasts = true;  // combined canvas-group flag
    bool interactable = true;    // combined canvas-group flag
    bool clipped = false;        // a RectMask at or above limits drawing and hits
    Rect clip;                   // that limit, screen pixels (axis-aligned)
    int depth = 0;               // 0 for the canvas itself
};

namespace UiTree {

/// Calls `fn` for every active object of every enabled root canvas, in draw order.
void Walk(const std::function<void(const UiNode&)>& fn);
/// The objects whose graphics are hit at `screenPoint`, topmost first.
std::vector<SceneObject*> RaycastAll(const Vector2& screenPoint);
/// The topmost hit object at `screenPoint`, or null.
SceneObject* Raycast(const Vector2& screenPoint);
/// True when the graphic on `node` is hit at `screenPoint` (raycast target, enabled,
/// canvas groups blocking, inside the clip and the rectangle).
bool IsHit(const UiNode& node, const Vector2& screenPoint);

}  // namespace UiTree
}  // namespace cw
