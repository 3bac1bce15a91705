// Which widget the pointer hits: the topmost by draw order, seen through canvas groups that
// do not block, never an inactive or disabled one, only inside masks.

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "tests/engine/ui/UiFixture.h"

namespace cw::test {
namespace {

class HitTest : public UiFixture {
protected:
    // Two overlapping panels: "back" first (drawn below), "front" second.
    HitTest()
        : back(Widget("back", {100, 100}, {200, 200})), front(Widget("front", {150, 150}, {200, 200})) {}
    SceneObject* At(Vector2 p) { return UiTree::Raycast(p); }
    SceneObject& back;
    SceneObject& front;
};

TEST_F(HitTest, LaterSiblingIsOnTopAndChildrenAreAboveTheirParent) {
    EXPECT_EQ(At({200, 200}), &front);
    EXPECT_EQ(At({120, 120}), &back);
    EXPECT_EQ(At({50, 50}), nullptr);
    // Upper edges are outside, lower edges inside.
    EXPECT_EQ(At({350, 350}), nullptr);
    EXPECT_EQ(At({150, 150}), &front);

    SceneObject& child = Widget("child", &back.GetTransform(), {0, 0}, {30, 30});
    EXPECT_EQ(At({110, 110}), &child);

    // Moving "back" after "front" in the sibling order brings it (and its child) on top.
    back.GetTransform().SetAsLastSibling();
    EXPECT_EQ(At({200, 200}), &back);
    const auto all = UiTree::RaycastAll({200, 200});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], &back);
    EXPECT_EQ(all[1], &front);
}

TEST_F(HitTest, HigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
    Canvas& overlay = MakeCanvas("Overlay", 5);
    Canvas& under = MakeCanvas("Under", -1);
    SceneObject& popup = Widget("popup", &overlay.GetTransform(), {180, 180}, {40, 40});
    Widget("hidden", &under.GetTransform(), {180, 180}, {40, 40});
    EXPECT_EQ(At({190, 190}), &popup);
    overlay.SetSortingOrder(-5);
    EXPECT_EQ(At({190, 190}), &front);
}

TEST_F(HitTest, CanvasGroupThatDoesNotBlockLetsThePointerThrough) {
    auto& group = front.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(At({200, 200}), &back);
    EXPECT_EQ(At({320, 320}), nullptr);

    // Children of a non-blocking group are let through too, unless they ignore parent groups.
    SceneObject& inner = Widget("inner", &front.GetTransform(), {0, 0}, {100, 100});
    EXPECT_EQ(At({200, 200}), &back);
    auto& own = inner.AddComponent<CanvasGroup>();
    own.SetIgnoreParentGroups(true);
    EXPECT_EQ(At({200, 200}), &inner);

    // A disabled group has no effect; a fully transparent but blocking group still blocks.
    group.SetEnabled(false);
    own.SetIgnoreParentGroups(false);
    EXPECT_EQ(At({320, 320}), &front);
    group.SetEnabled(true);
    group.SetBlocksRaycasts(true);
    group.SetAlpha(0);
    EXPECT_EQ(At({320, 320}), &front);
}

TEST_F(HitTest, InactiveDisabledAndNonTargetWidgetsAreNeverHit) {
    front.SetActive(false);
    EXPECT_EQ(At({200, 200}), &back);
    front.SetActive(true);

    front.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(At({200, 200}), &back);
    front.GetComponent<Image>()->SetEnabled(true);

    front.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(At({200, 200}), &back);
    front.GetComponent<Image>()->SetRaycastTarget(true);

    // A child of an inactive parent is not hit even though it is active itself.
    SceneObject& child = Widget("child", &front.GetTransform(), {0, 0}, {300, 300});
    front.SetActive(false);
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(At({320, 320}), nullptr);

    // A whole canvas switched off takes its widgets with it.
    canvas->SetEnabled(false);
    EXPECT_EQ(At({120, 120}), nullptr);
}

TEST_F(HitTest, ObjectWithoutGraphicIsNotHitButTextIs) {
    SceneObject& bare = Widget("bare", nullptr, {0, 0}, {50, 50}, false);
    EXPECT_EQ(At({10, 10}), nullptr);
    bare.AddComponent<Text>().SetText("label");
    EXPECT_EQ(At({10, 10}), &bare);
}

TEST_F(HitTest, MaskClipsItsChildrenForHits) {
    SceneObject& viewport = Widget("viewport", nullptr, {400, 100}, {100, 100}, false);
    viewport.AddComponent<RectMask>();
    SceneObject& row = Widget("row", &viewport.GetTransform(), {0, -50}, {100, 300});
    EXPECT_EQ(At({450, 150}), &row);
    EXPECT_EQ(At({450, 60}), nullptr);   // below the viewport, the row's scrolled-out part
    EXPECT_EQ(At({450, 220}), nullptr);  // above it
}

TEST_F(HitTest, TurnedWidgetIsHitByItsTurnedShape) {
    SceneObject& needle = Make("needle", &canvas->GetTransform());
    needle.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0.5f}, {100, 10}, {600, 400});
    needle.AddComponent<Image>();
    needle.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(At({600, 480}), &needle);
    EXPECT_EQ(At({680, 400}), nullptr);
}

}  // namespace
}  // namespace cw::test
