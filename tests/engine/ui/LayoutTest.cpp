// Anchors, pivots, canvas scaling, rotation and scale place rectangles where a panel author
// expects, also after the window changes size.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/Display.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiFixture.h"

namespace cw::test {
namespace {

// Takes the four edges, not a corner and a size. The tolerance of a thousandth of a pixel absorbs
// float rounding from canvas scaling and rotation, so exact equality is not required.
void ExpectRect(const Rect& r, float x0, float y0, float x1, float y1) {
    EXPECT_NEAR(r.xMin(), x0, 1e-3f);
    EXPECT_NEAR(r.yMin(), y0, 1e-3f);
    EXPECT_NEAR(r.xMax(), x1, 1e-3f);
    EXPECT_NEAR(r.yMax(), y1, 1e-3f);
}

// One row of the placement table. The rows are filled by position, so reordering or inserting a
// field shifts the meaning of the values in the existing rows.
struct LayoutCase {
    const char* name;
    // These go straight to RectTransform::Set, with sizes and offsets in canvas units. Where the
    // anchors coincide, sizeDelta is the size itself; where they are apart it is added to the
    // anchored span, so -20 across an 800 wide canvas leaves 780, from 10 to 790.
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    Vector2 screen;
    // 0 takes the canvas scale from the window's width, 1 from its height.
    float match;
    Rect expected;  // screen pixels, as MinMax
};
// Names the case in test listings (instead of a dump of its bytes).
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the fixture with the table parameter. Each case gets a newly constructed fixture, which
// sets the display back to 800 x 600, so a case's window size does not leak into the next.
class LayoutTable : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Checks the whole path from canvas units to screen pixels. For the top right panel in a 1600 x
// 1200 window the scale is 1600 / 800 = 2: the offset of -10 puts the right edge at 1600 - 20 =
// 1580, and the width of 100 puts the left edge at 1580 - 200 = 1380.
TEST_P(LayoutTable, PlacesTheRectangleOnTheScreen) {
    const LayoutCase& c = GetParam();
    Display::SetSize(c.screen.x, c.screen.y);
    canvas->SetMatchWidthOrHeight(c.match);
    SceneObject& obj = Make("panel", &canvas->GetTransform());
    obj.AddComponent<RectTransform>().Set(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
    // The width and height members of expected carry the right and top edges here, so they are
    // passed on as edges and not added to x and y.
    ExpectRect(obj.GetComponent<RectTransform>()->ScreenRect(), c.expected.x, c.expected.y, c.expected.width,
               c.expected.height);
}

// Reference resolution 800 x 600. expected holds (xmin, ymin, xmax, ymax).
INSTANTIATE_TEST_SUITE_P(
    Anchors, LayoutTable,
    ::testing::Values(
        LayoutCase{"TopRightAtReference",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {100, 50},
                   {-10, -10},
                   {800, 600},
                   0,
                   {690, 540, 790, 590}},
        LayoutCase{"TopRightDoubleWindow",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {100, 50},
                   {-10, -10},
                   {1600, 1200},
                   0,
                   {1380, 1080, 1580, 1180}},
        // Match width on a wide, short window: scale 2, the canvas is 800 x 300 units.
        LayoutCase{"TopRightWideWindowMatchWidth",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {100, 50},
                   {-10, -10},
                   {1600, 600},
                   0,
                   {1380, 480, 1580, 580}},
        // Match height on the same window: scale 1, the canvas is 1600 x 600 units.
        LayoutCase{"TopRightWideWindowMatchHeight",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {100, 50},
                   {-10, -10},
                   {1600, 600},
                   1,
                   {1490, 540, 1590, 590}},
        LayoutCase{"CentredWithOffset",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {50, -20},
                   {800, 600},
                   0,
                   {350, 230, 550, 330}},
        LayoutCase{"StretchInset",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-20, -40},
                   {0, 0},
                   {800, 600},
                   0,
                   {10, 20, 790, 580}},
        LayoutCase{"StretchInsetDoubleWindow",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-20, -40},
                   {0, 0},
                   {1600, 1200},
                   0,
                   {20, 40, 1580, 1160}},
        // A bar along the bottom: stretches horizontally, fixed height, pivot at the bottom.
        LayoutCase{
            "BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 5}, {1600, 1200}, 0, {0, 10, 1600, 90}}),
    [](const ::testing::TestParamInfo<LayoutCase>& p) { return std::string(p.param.name); });

// The blend is 2^0.5 * 1^0.5 = 1.414; a plain average of the two ratios would give 1.5 and fail
// the check.
TEST_F(UiFixture, CanvasScaleBlendsWidthAndHeightInLogSpace) {
    Display::SetSize(1600, 600);  // width ratio 2, height ratio 1
    canvas->SetMatchWidthOrHeight(0.5f);
    EXPECT_NEAR(canvas->ScaleFactor(), std::sqrt(2.0f), 1e-5f);
    // In this mode the factor is used as given, although the window is still 1600 x 600 and the
    // match value still 0.5.
    canvas->SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    canvas->SetConstantScaleFactor(1.5f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.5f);
}

// The parent is 400 x 200 around the screen centre (400, 300), so its lower-left corner is (200,
// 200). The child's offset of 10 puts it at 210, and its size of 50 x 30 ends it at (260, 240).
TEST_F(UiFixture, ChildIsPlacedInItsParentsRectangle) {
    SceneObject& parent = Make("parent", &canvas->GetTransform());
    parent.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0});
    SceneObject& child = Widget("child", &parent.GetTransform(), {10, 10}, {50, 30});
    ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(), 210, 210, 260, 240);

    // The parent stretches with the window; the child follows its parent's corner.
    parent.GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Display::SetSize(1600, 1200);
    // The parent's corner is now the screen's (0, 0) and the scale is 2, so the offset of 10
    // becomes 20 pixels and the size 50 x 30 becomes 100 x 60.
    ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(), 20, 20, 120, 80);
}

TEST_F(UiFixture, ObjectWithoutRectTransformFillsItsParent) {
    SceneObject& panel = Widget("panel", {100, 100}, {200, 100});
    SceneObject& group = Make("group", &panel.GetTransform());  // no RectTransform
    SceneObject& leaf = Widget("leaf", &group.GetTransform(), {0, 0}, {10, 10});
    // The group has no RectTransform to ask, so the layout function is called directly. The result
    // is the panel's 200 x 100 size centred on the group's own origin, even though the panel's
    // pivot is its lower-left corner.
    ExpectRect(UiLayout::LocalRect(group), -100, -50, 100, 50);
    // The leaf still starts at the panel's lower-left corner, which shows that the group in
    // between adds no offset.
    ExpectRect(leaf.GetComponent<RectTransform>()->ScreenRect(), 100, 100, 110, 110);
}

TEST_F(UiFixture, RotationAboutTheScreenAxisTurnsCounterClockwise) {
    // An indicator: a 100 x 10 bar pivoting at its left end in the middle of the screen.
    SceneObject& bar = Make("bar", &canvas->GetTransform());
    // With the pivot at (0, 0.5), the middle of the left end stays at (400, 300) while the bar
    // turns.
    bar.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {100, 10}, {0, 0});
    bar.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // Corners 2 and 3 are the two at the end away from the pivot, so their midpoint is the tip
    // whatever the bar's thickness.
    const auto corners = bar.GetComponent<RectTransform>()->GetScreenCorners();
    // The far end of the bar now points up from the pivot at (400, 300).
    const Vector2 tip = (corners[2] + corners[3]) * 0.5f;
    EXPECT_NEAR(tip.x, 400, 1e-3f);
    EXPECT_NEAR(tip.y, 400, 1e-3f);
    // This point lies 90 pixels along the turned bar. The next one would be inside the unturned
    // bar, which spans 400 to 500 across, so the pair tells a turned hit shape from an unturned
    // one.
    EXPECT_TRUE(bar.GetComponent<RectTransform>()->ContainsScreenPoint({400, 390}));
    EXPECT_FALSE(bar.GetComponent<RectTransform>()->ContainsScreenPoint({490, 300}));
}

// The 40 unit square becomes 40 * 1.5 = 60 and reaches 30 to each side of its central pivot at
// (400, 300), hence 370 to 430 and 270 to 330.
TEST_F(UiFixture, ScaleGrowsAboutThePivot) {
    SceneObject& slot = Make("slot", &canvas->GetTransform());
    slot.AddComponent<RectTransform>().Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {0, 0});
    slot.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    ExpectRect(slot.GetComponent<RectTransform>()->ScreenRect(), 370, 270, 430, 330);
}

// A round trip: the setter has to undo the canvas scale, the parent's rotation and its unequal
// scale for the getter to return the same point. The looser tolerance of 0.01 leaves room for the
// rounding of that chain.
TEST_F(UiFixture, SetScreenPositionPutsThePivotOnThePointUnderTurnedAndScaledParents) {
    Display::SetSize(1600, 1200);  // canvas scale 2
    SceneObject& parent = Make("parent", &canvas->GetTransform());
    parent.AddComponent<RectTransform>().Set({0.2f, 0.3f}, {0.2f, 0.3f}, {0.5f, 0.5f}, {300, 200}, {15, 5});
    parent.GetTransform().SetLocalRotation(Quaternion::Euler(0, 0, 30));
    parent.GetTransform().SetLocalScale({0.5f, 2, 1});
    // Widget sets the pivot to (0, 0), so it is this widget's lower-left corner that lands on the
    // point.
    SceneObject& visual = Widget("visual", &parent.GetTransform(), {0, 0}, {20, 20});
    auto* rt = visual.GetComponent<RectTransform>();
    rt->SetScreenPosition({1000, 250});
    EXPECT_TRUE(Approximately(rt->ScreenPosition(), {1000, 250}, 1e-2f));
}

// A window of no size makes both ratios 0, whose logarithm is minus infinity, and dividing by such
// a scale would spread infinities or NaN. Only finiteness is checked, not where the widget ends
// up.
TEST_F(UiFixture, ZeroSizedWindowKeepsLayoutFinite) {
    Display::SetSize(0, 0);
    SceneObject& w = Widget("w", {10, 10}, {10, 10});
    const Rect r = w.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width));
}

}  // namespace
}  // namespace cw::test
