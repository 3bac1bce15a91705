// The draw list shows the tree as a renderer must draw it: in draw order, with canvas-group
// alpha and state tints applied, clipped by masks, and without what is invisible.

#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace cw::test {
namespace {

using Kind = UiDrawCommand::Kind;

// Four widgets give four commands, with each parent ahead of its children and siblings in creation
// order: window, row, label, later.
TEST_F(UiFixture, DrawListFollowsDrawOrderAndMultipliesNestedGroupAlphas) {
    SceneObject& window = Widget("window", {100, 100}, {300, 200});
    window.GetComponent<Image>()->SetSprite("panel");
    window.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    SceneObject& row = Widget("row", &window.GetTransform(), {10, 10}, {100, 20});
    row.AddComponent<CanvasGroup>().SetAlpha(0.5f);
    row.GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    SceneObject& label = Widget("label", &row.GetTransform(), {0, 0}, {100, 20}, false);
    label.AddComponent<Text>().SetText("Picked up <color=yellow>Wood</color>");
    Widget("later", {500, 100}, {10, 10});

    UiDrawList list;
    list.Build();
    const auto& cmds = list.Commands();
    // Stops the test here on a wrong count, since the checks below index up to cmds[3].
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].sprite, "panel");
    EXPECT_FLOAT_EQ(cmds[0].color.a, 0.5f);
    // The row's own colour alpha is multiplied by its group and by the window's group: 0.8 * 0.5 *
    // 0.5 = 0.2.
    EXPECT_FLOAT_EQ(cmds[1].color.a, 0.8f * 0.25f);
    ASSERT_EQ(cmds[2].kind, Kind::Text);
    // The colour tag splits the text into two runs, "Picked up " and "Wood". The tag sets no
    // alpha, so the second run carries just the group product, 0.5 * 0.5.
    ASSERT_EQ(cmds[2].runs.size(), 2u);
    EXPECT_FLOAT_EQ(cmds[2].runs[1].color.a, 0.25f);
    EXPECT_TRUE(Approximately(cmds[3].corners[0], {500, 100}));
    EXPECT_TRUE(Approximately(cmds[3].corners[2], {510, 110}));

    // Fully faded branches are left out entirely.
    window.GetComponent<CanvasGroup>()->SetAlpha(0);
    // Build starts the list afresh instead of appending. Row and label go with the window although
    // their own settings are unchanged, which leaves only "later".
    list.Build();
    ASSERT_EQ(list.Commands().size(), 1u);
}

TEST_F(UiFixture, DrawListScalesTextToScreenPixelsAndCarriesFill) {
    Display::SetSize(1600, 1200);  // canvas scale 2
    SceneObject& bar = Widget("bar", {0, 0}, {100, 10});
    auto* image = bar.GetComponent<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillAmount(1.7f);  // clamped
    SceneObject& label = Widget("label", nullptr, {0, 50}, {100, 20}, false);
    label.AddComponent<Text>().SetText("<size=10>x</size>");

    UiDrawList list;
    list.Build();
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].fillMethod, Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(list.Commands()[0].fillAmount, 1.0f);
    // Size 10 in the markup times the canvas scale of 2.
    EXPECT_EQ(list.Commands()[1].runs[0].size, 20);

    image->SetFillAmount(0);
    list.Build();
    // The one command left is the label's text.
    EXPECT_EQ(list.Commands().size(), 1u);  // an empty fill draws nothing
}

// The viewport is made without an image, so it adds only the push and pop around its child.
// "outside" is not below the mask, so its command must come after the pop or it would be clipped
// too.
TEST_F(UiFixture, MaskedBranchIsWrappedInClipCommands) {
    SceneObject& viewport = Widget("viewport", nullptr, {100, 100}, {50, 50}, false);
    viewport.AddComponent<RectMask>();
    Widget("a", &viewport.GetTransform(), {0, 0}, {50, 200});
    Widget("outside", {300, 300}, {10, 10});

    UiDrawList list;
    list.Build();
    const auto& cmds = list.Commands();
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].kind, Kind::PushClip);
    // The clip is the viewport's position and size, not the extent of the child, which is 200
    // tall.
    EXPECT_EQ(cmds[0].clip, (Rect{100, 100, 50, 50}));
    EXPECT_EQ(cmds[1].kind, Kind::Image);
    EXPECT_EQ(cmds[2].kind, Kind::PopClip);
    EXPECT_EQ(cmds[3].kind, Kind::Image);
}

}  // namespace
}  // namespace cw::test
