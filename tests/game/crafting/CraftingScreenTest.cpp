/*
 * Checks the crafting screen from the pressed tab to the queued batch: which recipes the list
 * shows, what the inspector writes for the chosen one, and when its window closes. The tests act
 * on the components BuildScreen linked and then read texts, active flags and log lines, so they
 * also fix the wording, such as "ETA: 15s". Filtering is tested with the inventory closed, but a
 * recipe can be inspected only after OpenInventory. A second fixture leaves the screen out, to see
 * what a menu and an inspector log when their partners are not set.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/ui/Canvas.h"
#include "game/crafting/RecipeSearchField.h"
#include "tests/game/crafting/CraftingScreenScene.h"

namespace cw::test {
namespace {

using I = InventoryItems;
using Names = std::vector<std::string>;

// GoogleTest makes a new fixture object for each test, so no filter, selection or amount carries
// over from one to the next.
class CraftingScreenTest : public CraftingScreenScene {
protected:
    void SetUp() override { BuildScreen(); }
};

// A category without recipes still keeps its group, so Placeables is the third group and not the
// second. Within a group the slots are in name order here: Arrow is entry 0 and Stone Axe entry 1.
TEST_F(CraftingScreenTest, MakesOneSlotPerCraftableItemGroupedByCategory) {
    const auto& groups = list->RecipesByCategory();
    // Fatal on purpose: the lines below index into groups.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].Name(), "Resources");
    EXPECT_EQ(groups[0].ObjectList().size(), 2u);  // Arrow, Stone Axe
    EXPECT_TRUE(groups[1].ObjectList().empty());   // nothing of the clothing is craftable
    EXPECT_EQ(groups[0].ObjectList()[1]->Name(), "Recipe Slot (Stone Axe)");
    EXPECT_EQ(SlotOf("Torch")->m_RecipeName->GetText(), "Torch");
    EXPECT_FALSE(list->m_RecipeTemplate->GameObject().ActiveSelf());
    // The first tab was chosen before the slots existed; its filter holds all the same.
    EXPECT_EQ(menu->m_CategoryName->GetText(), "Placeables");
    EXPECT_EQ(ShownRecipes(), (Names{"Campfire", "Torch"}));
}

// A slot is shown only if it passes both filters: "tor" under Resources gives nothing, because
// Torch is a placeable. The search ignores case and matches anywhere in the name, so "a" keeps
// Arrow, Stone Axe and Campfire but drops Torch.
TEST_F(CraftingScreenTest, TabsAndSearchFilterTogether) {
    CraftingCategory* const resources = resourcesTab;
    CraftingCategory* const placeables = placeablesTab;
    CraftingCategory* const all = allTab;
    const struct {
        CraftingCategory* tab;
        const char* query;
        Names shown;
    } cases[] = {
        {resources, "", {"Arrow", "Stone Axe"}},
        {placeables, "", {"Campfire", "Torch"}},
        {placeables, "TOR", {"Torch"}},
        {resources, "tor", {}},
        {all, "a", {"Arrow", "Stone Axe", "Campfire"}},
        {all, "sToNe aX", {"Stone Axe"}},
        {all, "", {"Arrow", "Stone Axe", "Campfire", "Torch"}},
    };
    // The query of the previous case is still set when the tab is pressed, so each case sets both,
    // even if only to an empty query.
    for (const auto& c : cases) {
        Press(*c.tab);
        list->SetSearchQuery(c.query);
        EXPECT_EQ(ShownRecipes(), c.shown) << c.tab->DisplayName() << " / '" << c.query << "'";
        EXPECT_EQ(menu->SelectedCategory.Get().Get(), c.tab);
    }
}

TEST_F(CraftingScreenTest, TheSearchFieldFiltersAsItIsTyped) {
    RecipeSearchField* field = nullptr;
    engine->Build([&] {
        SceneObject& o = Make("Search");
        field = &o.AddComponent<RecipeSearchField>();
        field->m_CraftingList = Handle<CraftingList>(list);
        field->m_Text = Handle<Text>(&Make("Text", &o.GetTransform()).AddComponent<Text>());
    });
    Press(*allTab);
    // The field is made the selected object before typing; the check after the loop relies on
    // this, since Return has to clear that selection.
    events->SetSelectedGameObject(&field->GameObject());
    const struct {
        const char* typed;
        const char* query;
        Names shown;
    } steps[] = {
        {"St", "St", {"Stone Axe"}},
        {"\b\bCAMP", "CAMP", {"Campfire"}},
        {"\b\b\b\b", "", {"Arrow", "Stone Axe", "Campfire", "Torch"}},
        {"o\n", "o", {"Arrow", "Stone Axe", "Torch"}},
    };
    // The steps build on each other: two backspaces erase "St" before "CAMP" is typed, and four
    // more empty the field again, which brings all recipes back. The newline of the last step does
    // not become part of the query.
    for (const auto& step : steps) {
        field->Type(step.typed);
        EXPECT_EQ(field->Query(), step.query);
        EXPECT_EQ(ShownRecipes(), step.shown) << step.query;
    }
    EXPECT_EQ(field->m_Text->GetText(), "o");
    EXPECT_EQ(events->CurrentSelectedGameObject(), nullptr);  // Return ended the editing
    field->SetQuery("");
    EXPECT_EQ(field->m_Text->GetText(), field->m_Placeholder);
}

// 1 Wood and 1 Stone cover an Arrow or a Torch. The later gifts make it 2 Wood and 3 Stone,
// exactly the need of a Stone Axe, so having just enough counts as craftable; Campfire needs 3 and
// 5 and stays hidden.
TEST_F(CraftingScreenTest, CanCraftNowFollowsTheInventory) {
    Press(*allTab);
    Give(I::kWood, 1);
    Give(I::kStone, 1);
    // A change of filter shows at once, so no frame is run before the check, unlike after a change
    // of the inventory.
    list->SetOnlyCraftable(true);
    EXPECT_EQ(ShownRecipes(), (Names{"Arrow", "Torch"}));
    list->SetSearchQuery("arr");
    EXPECT_EQ(ShownRecipes(), (Names{"Arrow"}));
    list->SetSearchQuery("");
    Give(I::kWood, 1);
    Give(I::kStone, 2);
    Frames(1);  // the list looks again once per frame after the inventory changed
    EXPECT_EQ(ShownRecipes(), (Names{"Arrow", "Stone Axe", "Torch"}));
    list->SetOnlyCraftable(false);
    EXPECT_EQ(ShownRecipes().size(), 4u);
}

// Three axes need 6 Wood with 5 held, so 1 is missing, while 9 Stone out of 20 is enough. One
// short material is enough to refuse the whole batch; it is not cut down to the two axes that
// could be made.
TEST_F(CraftingScreenTest, ABatchTooBigForTheInventoryIsShownShortAndNotCrafted) {
    Give(I::kWood, 5);
    Give(I::kStone, 20);
    OpenInventory();
    Click(*SlotOf("Stone Axe"));  // 2 Wood + 3 Stone per unit, 5 s
    ASSERT_EQ(inspector->InspectedItem(), Data(I::kStoneAxe));
    inspector->TryIncreaseAmount();
    inspector->TryIncreaseAmount();
    EXPECT_EQ(RowTexts(*rows[0]), (Names{"2", "Wood", "6", "5"}));
    EXPECT_EQ(rows[0]->m_Have->GetColor(), kShort);
    EXPECT_TRUE(rows[0]->IsMissing());
    EXPECT_EQ(RowTexts(*rows[1]), (Names{"3", "Stone", "9", "20"}));
    EXPECT_EQ(rows[1]->m_Have->GetColor(), kEnough);
    EXPECT_EQ(RowTexts(*rows[2]), (Names{"", "", "", ""}));
    EXPECT_EQ(RowTexts(*rows[3]), (Names{"", "", "", ""}));
    EXPECT_EQ(inspector->m_TotalTime->GetText(), "ETA: 15s");
    EXPECT_EQ(inspector->m_DesiredAmount->GetText(), "x3");
    EXPECT_EQ(inspector->m_MissingMaterials->GetText(), "Missing: 1 Wood");

    // A refused request changes nothing: the queue stays empty, the Wood is kept and the amount
    // stays at 3.
    inspector->Try_StartCrafting();
    EXPECT_EQ(queue->ElementCount(), 0);
    EXPECT_EQ(Count("Wood"), 5);
    EXPECT_EQ(inspector->CurrentDesiredAmount(), 3);

    // Two axes need 4 Wood. It is taken as soon as the request is accepted, with no frame in
    // between, leaving 1. The rows then show a single axe against what is left: 2 needed, 1 held,
    // so 1 Wood is missing again.
    inspector->TryDecreaseAmount();
    inspector->Try_StartCrafting();
    EXPECT_EQ(queue->ElementCount(), 1);
    EXPECT_EQ(Count("Wood"), 1);
    EXPECT_EQ(inspector->CurrentDesiredAmount(), 1);  // back to 1 after an accepted request
    EXPECT_EQ(RowTexts(*rows[0]), (Names{"2", "Wood", "2", "1"}));
    EXPECT_EQ(inspector->m_MissingMaterials->GetText(), "Missing: 1 Wood");
}

// Going up has no bound and does not ask for materials, as nothing was given here: 1 + 1000 =
// 1001, at 2 s each 2002 s. Going down clamps to 1..999, so one step from 1001 lands on 999 and
// not on 1000, and a step from 1 stays at 1.
TEST_F(CraftingScreenTest, TheAmountGoesUpWithoutLimitAndDownToTheBounds) {
    OpenInventory();
    Click(*SlotOf("Torch"));
    inspector->TryDecreaseAmount();
    EXPECT_EQ(inspector->CurrentDesiredAmount(), 1);
    for (int i = 0; i < 1000; ++i) inspector->TryIncreaseAmount();
    EXPECT_EQ(inspector->CurrentDesiredAmount(), 1001);
    EXPECT_EQ(inspector->m_TotalTime->GetText(), "ETA: 2002s");
    inspector->TryDecreaseAmount();
    EXPECT_EQ(inspector->CurrentDesiredAmount(), 999);
    EXPECT_EQ(inspector->m_DesiredAmount->GetText(), "x999");
}

TEST_F(CraftingScreenTest, TheRowsFollowTheInventoryWhileTheWindowIsOpen) {
    OpenInventory();
    Click(*SlotOf("Torch"));
    EXPECT_EQ(RowTexts(*rows[0]), (Names{"1", "Wood", "1", "0"}));
    // The slot is not clicked again, so the new count can only come from the inspector following
    // the inventory.
    Give(I::kWood, 4);
    Frames(1);
    EXPECT_EQ(RowTexts(*rows[0]), (Names{"1", "Wood", "1", "4"}));
    EXPECT_EQ(inspector->m_MissingMaterials->GetText(), "Missing: 1 Stone");
}

// A pattern that asks for a value the item lacks, like {7}, is dropped as a whole in favour of the
// item's name, so no raw braces reach the player. Arrow, whose descriptions the test leaves alone,
// shows its name too.
TEST_F(CraftingScreenTest, DescriptionsFillTheirValuesAndFallBackToTheName) {
    Mutable(I::kTorch).m_Descriptions = {"Lights the way for {0} uses."};
    Mutable(I::kCampfire).m_Descriptions = {"Burns {7}."};  // no such value
    OpenInventory();
    const struct {
        const char* item;
        const char* shown;
    } cases[] = {{"Torch", "Lights the way for 100 uses."}, {"Arrow", "Arrow"}, {"Campfire", "Campfire"}};
    for (const auto& c : cases) {
        Click(*SlotOf(c.item));
        EXPECT_EQ(inspector->m_Description->GetText(), c.shown) << c.item;
        EXPECT_EQ(inspector->m_ItemName->GetText(), c.item);
    }
}

// Without OpenInventory the slot still takes the selection, but its release is ignored and the
// inspector's texts stay empty.
TEST_F(CraftingScreenTest, AReleaseWhileTheInventoryIsClosedInspectsNothing) {
    Click(*SlotOf("Torch"));
    EXPECT_EQ(inspector->InspectedSlot(), nullptr);
    EXPECT_EQ(inspector->InspectedItem(), nullptr);
    EXPECT_TRUE(inspector->m_ItemName->GetText().empty());
}

TEST_F(CraftingScreenTest, TheWindowStaysOpenWhileARecipeSlotIsSelected) {
    OpenInventory();
    Click(*SlotOf("Torch"));
    ASSERT_EQ(inspector->InspectedSlot(), SlotOf("Torch"));
    EXPECT_TRUE(window->IsOpen());
    Click(*SlotOf("Campfire"));
    Frames(2);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(inspector->InspectedSlot(), SlotOf("Campfire"));
    // IsOpen is read only after both frames and would miss a window that closed and opened again
    // in between; the log would show it.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "closing"));

    events->SetSelectedGameObject(&Make("Elsewhere"));
    EXPECT_TRUE(window->IsOpen());  // one frame later
    Frames(1);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(inspector->InspectedSlot(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "closing"));
    Click(*SlotOf("Torch"));
    EXPECT_TRUE(window->IsOpen());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "open"));
}

// The pointer's position decides what a lost selection means. Over the keeper, the slot takes the
// selection back within a frame and the window stays open; elsewhere the loss closes the window.
TEST_F(CraftingScreenTest, OverASelectionKeeperTheSlotTakesTheSelectionBack) {
    Input& input = engine->AddSystem<Input>();
    VirtualInputDevice device(input);
    engine->Build([&] {
        SceneObject& canvas = Make("Keeper Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        SceneObject& keeper = Make("Keeper", &canvas.GetTransform());
        keeper.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {300, 300}, {0, 0});
        gui->m_SelectionBlockers.emplace_back(keeper.GetComponent<RectTransform>());
    });
    device.MovePointer({100, 100});  // over the keeper, as over the recipe window's buttons
    OpenInventory();
    RecipeSlot* torch = SlotOf("Torch");
    Click(*torch);
    events->SetSelectedGameObject(&Make("Plus Button"));
    Frames(1);
    EXPECT_EQ(events->CurrentSelectedGameObject(), &torch->GameObject());
    // A real loss of selection closes the window after one frame, so two more frames show that the
    // short one here has no late effect.
    Frames(2);
    EXPECT_TRUE(window->IsOpen());
    EXPECT_EQ(inspector->InspectedSlot(), torch);

    // The pointer must leave the keeper before the selection moves, or the slot would take it back
    // as above.
    device.MovePointer({600, 600});  // elsewhere: leaving the slot closes the window
    Frames(1);
    events->SetSelectedGameObject(&Make("Elsewhere"));
    Frames(1);
    EXPECT_FALSE(window->IsOpen());
}

// Derives from the scene without the screen, so the test can add a menu and an inspector with none
// of their links set.
class CraftingScreenSetup : public CraftingScene {};

TEST_F(CraftingScreenSetup, MissingPiecesAreReported) {
    BuildCraftingScene(false);
    // No frame is run after this, so both messages have to be logged by the time Build returns.
    engine->Build([&] {
        Make("Tabs").AddComponent<CraftingMenu>();
        Make("Inspector").AddComponent<RecipeInspector>();
    });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, CraftingMenu::kNoCategoriesWarning));
    EXPECT_TRUE(log.Contains(LogLevel::Error, RecipeInspector::kNoCraftingListError));
}

}  // namespace
}  // namespace cw::test
