// A selectable's state follows the pointer and the selection, and tints its graphic.

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiDrawList.h"
#include "tests/engine/ui/UiFixture.h"

namespace cw::test {
namespace {

using State = Selectable::SelectionState;

TEST_F(UiFixture, StateFollowsHoverPressAndSelectionAndTintsTheGraphic) {
    SceneObject& obj = Widget("button", {100, 100}, {100, 40});
    auto& button = obj.AddComponent<Button>();
    Selectable::ColorBlock colors;
    colors.highlighted = {0, 1, 0, 1};
    colors.pressed = {0, 0, 1, 1};
    colors.selected = {1, 1, 0, 1};
    button.SetColors(colors);
    Frames(1);  // wakes: the image on the object becomes the target graphic
    ASSERT_EQ(button.TargetGraphic(), obj.GetComponent<Image>());

    EXPECT_EQ(button.CurrentSelectionState(), State::Normal);
    MoveTo({150, 120});
    EXPECT_EQ(button.CurrentSelectionState(), State::Highlighted);
    EXPECT_EQ(obj.GetComponent<Image>()->Tint(), colors.highlighted);
    Press({150, 120});
    EXPECT_EQ(button.CurrentSelectionState(), State::Pressed);
    Release({150, 120});
    EXPECT_EQ(button.CurrentSelectionState(), State::Selected);  // selection wins over hover
    MoveTo({500, 500});
    EXPECT_EQ(button.CurrentSelectionState(), State::Selected);
    EXPECT_EQ(obj.GetComponent<Image>()->Tint(), colors.selected);

    // The draw list shows the tinted colour.
    UiDrawList list;
    list.Build();
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].color, colors.selected);

    // A canvas group above that is not interactable disables it, whatever happened before.
    SceneObject& group = Make("group", &canvas->GetTransform());
    group.AddComponent<CanvasGroup>().SetInteractable(false);
    obj.GetTransform().SetParent(&group.GetTransform(), false);
    Frames(1);
    EXPECT_EQ(button.CurrentSelectionState(), State::Disabled);
    EXPECT_EQ(obj.GetComponent<Image>()->Tint(), colors.disabled);
}

}  // namespace
}  // namespace cw::test
