/*
 * Builds the crafting UI in code on top of the inherited scene and keeps plain pointers to its
 * parts, so a test can drive them directly. BuildScreen has to run first: it builds the base
 * scene, registers the slot template, links menu, list and inspector through handles and then runs
 * a frame. After that a test filters with Press, opens the inventory and picks a recipe with
 * Click, and reads the outcome through ShownRecipes and RowTexts. The lookups walk the groups the
 * list exposes, so they see its present slots and not a copy kept here.
 */
#pragma once
// The crafting scene plus the crafting screen: a menu with the tabs "Resources",
// "Placeables" and "All" (the first selected: "Placeables"), the recipe list made from a
// slot template, and the recipe inspector with its window and a table of four rows.

#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/crafting/CraftingCategory.h"
#include "game/crafting/CraftingList.h"
#include "game/crafting/CraftingMenu.h"
#include "game/crafting/RecipeInspector.h"
#include "game/crafting/RecipeSlot.h"
#include "game/crafting/RequiredItemRow.h"
#include "game/crafting/reciptwindow.h"
#include "tests/game/crafting/CraftingScene.h"

namespace cw::test {

// Declares no SetUp, so a derived fixture has to call BuildScreen itself, as CraftingScreenTest
// does.
class CraftingScreenScene : public CraftingScene {
protected:
    static constexpr const char* kSlotTemplate = "Test Recipe Slot";
    // The two colours differ, so the colour of a row's m_Have text tells which of them the row
    // chose.
    const Color kEnough{0, 1, 0, 1};
    const Color kShort{1, 0, 0, 1};

    // Call it once per fixture: rows is appended to and not cleared, so after a second call
    // rows[0] to rows[3] would still be those of the first.
    void BuildScreen() {
        BuildCraftingScene();
        engine->RegisterTemplate(kSlotTemplate, [](SceneObject& root) {
            RecipeSlot& slot = root.AddComponent<RecipeSlot>();
            SceneObject& name = root.GetScene().CreateObject("Name", &root.GetTransform());
            slot.m_RecipeName = Handle<Text>(&name.AddComponent<Text>());
        });
        // The order follows the links: the list takes the menu, and the inspector takes the list
        // and the window, so each is made before the part that points to it.
        engine->Build([&] {
            SceneObject& screen = Make("Crafting Screen");
            SceneObject& tabs = Make("Tabs", &screen.GetTransform());
            menu = &tabs.AddComponent<CraftingMenu>();
            // One string serves as object name and display name. The tab shows just the categories
            // listed, so "All" has to spell out each of its three.
            auto tab = [&](const char* name, std::vector<std::string> categories) {
                SceneObject& o = Make(name, &tabs.GetTransform());
                CraftingCategory& c = o.AddComponent<CraftingCategory>();
                c.m_DisplayName = name;
                c.m_CorrespondingCategories = std::move(categories);
                return &c;
            };
            resourcesTab = tab("Resources", {"Resources"});
            placeablesTab = tab("Placeables", {"Placeables"});
            allTab = tab("All", {"Resources", "Clothing", "Placeables"});
            menu->m_FirstSelected = Handle<CraftingCategory>(placeablesTab);
            SceneObject& title = Make("Title", &tabs.GetTransform());
            menu->m_CategoryName = Handle<Text>(&title.AddComponent<Text>());

            SceneObject& listObject = Make("List", &screen.GetTransform());
            list = &listObject.AddComponent<CraftingList>();
            SceneObject& content = Make("Content", &listObject.GetTransform());
            content.AddComponent<RectTransform>().SetAnchoredPosition({5, -120});
            list->m_ListTransform = Handle<SceneObject>(&content);
            list->m_CraftingMenu = Handle<CraftingMenu>(menu);
            list->m_Inventory = Handle<ItemContainer>(Container("Inventory"));
            // The original is a sibling of Content, not a child, which keeps it apart from the
            // list's own entries.
            SceneObject* original = engine->Instantiate(kSlotTemplate, {}, {}, &listObject.GetTransform());
            list->m_RecipeTemplate = Handle<RecipeSlot>(original->GetComponent<RecipeSlot>());

            SceneObject& windowObject = Make("Recipe Window", &screen.GetTransform());
            windowObject.AddComponent<CanvasGroup>();
            window = &windowObject.AddComponent<reciptwindow>();
            inspector = &windowObject.AddComponent<RecipeInspector>();
            inspector->m_Inventory = Handle<ItemContainer>(Container("Inventory"));
            inspector->m_CraftingList = Handle<CraftingList>(list);
            inspector->m_Window = Handle<reciptwindow>(window);
            // Captures windowObject by reference, so it must not be used after this callback has
            // returned.
            auto text = [&](const char* name) {
                return Handle<Text>(&Make(name, &windowObject.GetTransform()).AddComponent<Text>());
            };
            inspector->m_ItemName = text("Item Name");
            inspector->m_Description = text("Description");
            inspector->m_TotalTime = text("Total Time");
            inspector->m_DesiredAmount = text("Amount");
            inspector->m_MissingMaterials = text("Missing");
            // The recipes here need at most two materials, so at least two of the four rows are
            // left over and tests can check that those stay blank.
            for (int i = 0; i < 4; ++i) {
                SceneObject& rowObject = Make("Row", &windowObject.GetTransform());
                RequiredItemRow& row = rowObject.AddComponent<RequiredItemRow>();
                row.m_HaveEnoughColor = kEnough;
                row.m_DontHaveEnoughColor = kShort;
                row.m_Amount = Handle<Text>(&Make("Amount", &rowObject.GetTransform()).AddComponent<Text>());
                row.m_Type = Handle<Text>(&Make("Type", &rowObject.GetTransform()).AddComponent<Text>());
                row.m_Total = Handle<Text>(&Make("Total", &rowObject.GetTransform()).AddComponent<Text>());
                row.m_Have = Handle<Text>(&Make("Have", &rowObject.GetTransform()).AddComponent<Text>());
                // Both lists get the row in the same step, so rows[i] is entry i of the
                // inspector's table.
                rows.push_back(&row);
                inspector->m_RequiredItemsTable.emplace_back(&row);
            }
        });
        Frames(1);
    }

    /// The recipe slot of the item named `name`.
    RecipeSlot* SlotOf(const std::string& name) const {
        // Does not look at ActiveSelf, so it also finds a slot the current tab hides: Stone Axe
        // can be clicked while "Placeables" is selected. Returns null if no slot makes an item of
        // that name, and the tests dereference the result without a check.
        for (const ObjectHolder& group : list->RecipesByCategory())
            for (const auto& o : group.ObjectList())
                if (RecipeSlot* slot = o->GetComponent<RecipeSlot>(); slot && slot->Result->Name() == name)
                    return slot;
        return nullptr;
    }
    /// The names of the recipes shown, in list order.
    std::vector<std::string> ShownRecipes() const {
        // The order is group by group, not alphabetical overall: under "All", Campfire comes after
        // Stone Axe because Resources precedes Placeables.
        std::vector<std::string> names;
        for (const ObjectHolder& group : list->RecipesByCategory())
            for (const auto& o : group.ObjectList())
                if (o->ActiveSelf()) names.push_back(o->GetComponent<RecipeSlot>()->Result->Name());
        return names;
    }
    // Calls the tab's handler directly with a default event, so neither a pointer position nor a
    // raycast takes part.
    void Press(CraftingCategory& tab) { tab.OnPointerDown(PointerEventData{}); }
    void OpenInventory() {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        Wait(0.6f);
        ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Normal));
    }
    /// A click on `slot`: it takes the selection, then the pointer is released on it.
    void Click(RecipeSlot& slot) {
        // The inventory must be open by now, or the release leaves the inspector empty.
        events->SetSelectedGameObject(&slot.GameObject());
        slot.OnPointerUp(PointerEventData{});
    }
    // The order is need per unit, material, need for the whole batch, amount held. Three Stone
    // Axes with 5 Wood in the inventory give "2", "Wood", "6", "5".
    static std::vector<std::string> RowTexts(const RequiredItemRow& row) {
        return {row.m_Amount->GetText(), row.m_Type->GetText(), row.m_Total->GetText(),
                row.m_Have->GetText()};
    }

    // These pointers are null until BuildScreen sets them, and they do not keep the objects alive.
    CraftingMenu* menu = nullptr;
    CraftingCategory* resourcesTab = nullptr;
    CraftingCategory* placeablesTab = nullptr;
    CraftingCategory* allTab = nullptr;
    CraftingList* list = nullptr;
    reciptwindow* window = nullptr;
    RecipeInspector* inspector = nullptr;
    std::vector<RequiredItemRow*> rows;
};

}  // namespace cw::test
