#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiLayout.h"

namespace cw::UiTree {

namespace {

Rect ScreenBounds(const Matrix4x4& m, const Rect& r) {
    const Vector2 c[4] = {UiLayout::Apply(m, {r.xMin(), r.yMin()}), UiLayout::Apply(m, {r.xMin(), r.yMax()}),
                          UiLayout::Apply(m, {r.xMax(), r.yMax()}), UiLayout::Apply(m, {r.xMax(), r.yMin()})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void ApplyGroupsAndMask(SceneObject& obj, UiNode& node) {
    for (CanvasGroup* g : obj.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        if (g->IgnoreParentGroups()) {
            node.alpha = g->Alpha();
            node.interactable = g->Interactable();
            node.blocksRaycasts = g->BlocksRaycasts();
        } else {
            node.alpha *= g->Alpha();
            node.interactable = node.interactable && g->Interactable();
            node.blocksRaycasts = node.blocksRaycasts && g->BlocksRaycasts();
        }
    }
    if (RectMask* mask = obj.GetComponent<RectMask>(); mask && mask->Enabled()) {
        const Rect bounds = ScreenBounds(node.toScreen, node.rect);
        node.clip = node.clipped ? Intersect(node.clip, bounds) : bounds;
        node.clipped = true;
    }
}

void WalkChildren(const UiNode& parent, const std::function<void(const UiNode&)>& fn) {
    // Copied: a visitor must not reorder the hierarchy under us, but be safe if it does.
    const std::vector<Transform*> children = parent.object->GetTransform().Children();
    for (Transform* child : children) {
        SceneObject& obj = child->GameObject();
        if (!obj.ActiveInHierarchy() || obj.IsDestroying()) continue;
        UiNode node = parent;
        node.object = &obj;
        node.depth = parent.depth + 1;
        node.toScreen = parent.toScreen * UiLayout::LocalToParent(obj, parent.rect);
        Vector2 pivot;
        node.rect = UiLayout::ChildRect(obj, parent.rect, pivot);
        ApplyGroupsAndMask(obj, node);
        fn(node);
        WalkChildren(node, fn);
    }
}

}  // namespace

void Walk(const std::function<void(const UiNode&)>& fn) {
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        SceneObject& obj = canvas->GameObject();
        if (!obj.ActiveInHierarchy()) continue;
        UiNode node;
        node.object = &obj;
        node.canvas = canvas;
        node.toScreen = UiLayout::RootCanvasMatrix(*canvas, node.rect);
        // Groups above the canvas still count (a canvas may sit under a faded panel root).
        if (const Transform* p = obj.GetTransform().Parent()) {
            node.alpha = CanvasGroup::EffectiveAlpha(p->GameObject());
            node.interactable = CanvasGroup::EffectiveInteractable(p->GameObject());
            node.blocksRaycasts = CanvasGroup::EffectiveBlocksRaycasts(p->GameObject());
        }
        ApplyGroupsAndMask(obj, node);
        fn(node);
        WalkChildren(node, fn);
    }
}

bool IsHit(const UiNode& node, const Vector2& screenPoint) {
    if (!node.blocksRaycasts) return false;
    if (node.clipped && !node.clip.Contains(screenPoint)) return false;
    bool target = false;
    for (Graphic* g : node.object->GetComponents<Graphic>())
        if (g->IsActiveAndEnabled() && g->RaycastTarget()) target = true;
    if (!target) return false;
    Vector2 local;
    if (!UiLayout::InverseApply(node.toScreen, screenPoint, local)) return false;
    return node.rect.Contains(local);
}

std::vector<SceneObject*> RaycastAll(const Vector2& screenPoint) {
    std::vector<SceneObject*> hits;
    Walk([&](const UiNode& node) {
        if (IsHit(node, screenPoint)) hits.push_back(node.object);
    });
    std::reverse(hits.begin(), hits.end());  // last drawn is on top
    return hits;
}

SceneObject* Raycast(const Vector2& screenPoint) {
    SceneObject* top = nullptr;
    Walk([&](const UiNode& node) {
        if (IsHit(node, screenPoint)) top = node.object;
    });
    return top;
}

}  // namespace cw::UiTree
