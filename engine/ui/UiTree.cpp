/*
 * Walks the active widgets under the root canvases and answers which of them lie under a point.
 * Each node carries its rectangle, screen matrix, group state and clip, worked out from its
 * parent's node, so below a canvas the walk does not climb the hierarchy again. Parents are
 * visited before their children and siblings in order, and the raycasts rely on this: the later a
 * hit comes, the higher it lies.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentKind.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace cw::UiTree {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that lie apart give zero size, not a negative one: x spans 0..10 and 20..30 meet
    // as 20..20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// What the walk needs from an object's components, found in one pass.
struct Parts {
    RectTransform* rect = nullptr;
    RectMask* mask = nullptr;
    CanvasGroup* groups[4] = {};
    int groupCount = 0;
};

// The first RectTransform and the first enabled mask win; enabled groups are kept in component
// order, four at most. Disabled groups and masks are left out, so they have no effect on the node.
Parts Inspect(const SceneObject& obj) {
    Parts parts;
    for (const auto& c : obj.Components()) {
        Component* comp = c.get();
        if (comp->IsDestroying()) continue;
        const uint32_t kind = ComponentKind::Of(*comp);
        if ((kind & ComponentKind::kRectTransform) && !parts.rect)
            parts.rect = static_cast<RectTransform*>(comp);
        if (kind & ComponentKind::kCanvasGroup) {
            auto* g = static_cast<CanvasGroup*>(comp);
            if (g->Enabled() && parts.groupCount < 4) parts.groups[parts.groupCount++] = g;
        }
        if ((kind & ComponentKind::kRectMask) && !parts.mask && comp->Enabled())
            parts.mask = static_cast<RectMask*>(comp);
    }
    return parts;
}

// Expects node to hold the inherited group state and clip, and its own rect and toScreen, which
// give the mask bounds. Group alphas multiply, 0.5 under 0.5 giving 0.25, while the two flags must
// hold at each level; a group that ignores its parents starts afresh from its own values.
void ApplyGroupsAndMask(const Parts& parts, UiNode& node) {
    for (int i = 0; i < parts.groupCount; ++i) {
        const CanvasGroup* g = parts.groups[i];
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
    if (parts.mask) {
        const Rect bounds = UiLayout::ScreenBounds(node.toScreen, node.rect);
        // Nested masks can only narrow the clip. A rotated mask clips to its upright bounding box.
        node.clip = node.clipped ? Intersect(node.clip, bounds) : bounds;
        node.clipped = true;
    }
}

void WalkChildren(const UiNode& parent, const std::function<void(const UiNode&)>& fn) {
    const auto& children = parent.object->GetTransform().Children();
    // By index: a visitor that re-parents objects must not invalidate our iteration.
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& obj = children[i]->GameObject();
        // An inactive or dying object is skipped with its whole subtree.
        if (!obj.ActiveInHierarchy() || obj.IsDestroying()) continue;
        const Parts parts = Inspect(obj);
        // Starts from the parent's canvas, group state and clip; the fields that differ are
        // replaced below.
        UiNode node = parent;
        node.object = &obj;
        node.depth = parent.depth + 1;
        Vector2 pivot;
        node.rect = UiLayout::ChildRect(parts.rect, parent.rect, pivot);
        const Transform& t = obj.GetTransform();
        // The same pivot, rotation and scale order as UiLayout::Locate, so hits found here agree
        // with ScreenToLocal.
        node.toScreen =
            parent.toScreen * Matrix4x4::TRS({pivot.x, pivot.y, 0}, t.LocalRotation(), t.LocalScale());
        ApplyGroupsAndMask(parts, node);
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
        ApplyGroupsAndMask(Inspect(obj), node);
        fn(node);
        WalkChildren(node, fn);
    }
}

bool IsHit(const UiNode& node, const Vector2& screenPoint) {
    if (!node.blocksRaycasts) return false;
    if (node.clipped && !node.clip.Contains(screenPoint)) return false;
    bool target = false;
    for (const auto& c : node.object->Components()) {
        if (!(ComponentKind::Of(*c) & ComponentKind::kGraphic)) continue;
        auto* g = static_cast<const Graphic*>(c.get());
        if (!g->IsDestroying() && g->IsActiveAndEnabled() && g->RaycastTarget()) {
            target = true;
            break;
        }
    }
    if (!target) return false;
    Vector2 local;
    // Testing in the widget's own space keeps rotated widgets exact. A matrix without an inverse
    // counts as a miss.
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
        // Later hits overwrite earlier ones, so the last drawn remains, without building
        // RaycastAll's list.
        if (IsHit(node, screenPoint)) top = node.object;
    });
    return top;
}

}  // namespace cw::UiTree
