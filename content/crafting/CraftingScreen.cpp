/*
 * Builds the crafting part of the game's screen and hooks it into the game. InstallCrafting
 * registers the templates, the command and a snapshot field, and adds a level part that runs
 * BuildCraftingScreen on a scene. That finds the "GUI" root and its inventory window, then adds
 * the crafting panel, the queue and the button that opens the panel. The builders create objects,
 * add the game components and connect them through handles; the behaviour itself lives in those
 * components. The templates must be registered before a screen is built, because the panel and the
 * queue instantiate them by name.
 */
#include "content/crafting/CraftingScreen.h"

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/crafting/PanelHide.h"
#include "content/crafting/PanelShift.h"
#include "content/crafting/ScrollArea.h"
#include "content/crafting/WindowFade.h"
#include "content/ui/InventoryScreen.h"
#include "content/ui/SlotGrid.h"
#include "content/ui/WidgetParts.h"
#include "engine/animation/Animator.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Toggle.h"
#include "game/crafting/CraftCommand.h"
#include "game/crafting/CraftingCategory.h"
#include "game/crafting/CraftingList.h"
#include "game/crafting/CraftingMenu.h"
#include "game/crafting/CraftingQueue.h"
#include "game/crafting/QueueElement.h"
#include "game/crafting/RecipeInspector.h"
#include "game/crafting/RecipeSearchField.h"
#include "game/crafting/RecipeSlot.h"
#include "game/crafting/RequiredItemRow.h"
#include "game/crafting/craftingmenu.h"
#include "game/crafting/reciptwindow.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemInspector.h"

namespace cw {

namespace {

using namespace widgets;
using Align = Text::Alignment;

// Layout in canvas units of the 1280 x 720 reference screen.
constexpr float kPanelWidth = 500, kPanelHeight = 620, kPad = 12;
// The width between the side margins: 500 - 2 * 12 = 476. Tabs, list and recipe window share it.
constexpr float kInner = kPanelWidth - 2 * kPad;
constexpr float kTabHeight = 30, kTabGap = 4;
// Holds four full rows of slots, 4 * 50 + 3 * 8 = 224, and the upper edge of a fifth. The list
// starts at 112 and so ends at 348, 10 above the recipe window; a taller list needs a smaller
// window or a taller panel.
constexpr float kListHeight = 236;
constexpr int kListColumns = 3;
constexpr float kSlotGap = 8;
// Three columns and two gaps fill the inner width: (476 - 16) / 3, about 153.3.
constexpr float kSlotWidth = (kInner - (kListColumns - 1) * kSlotGap) / kListColumns, kSlotHeight = 50;
constexpr float kWindowHeight = 250;
constexpr int kTableRows = 4;
constexpr float kQueueWidth = 116, kElementHeight = 52, kElementGap = 6;
constexpr int kQueueSize = 8;
// The inventory window steps right by this much while the crafting panel shows.
constexpr float kInventoryShift = 200;

const Color kWellColor{0.13f, 0.14f, 0.16f, 0.95f};
const Color kEnoughColor{0.55f, 0.85f, 0.45f, 1};
const Color kShortColor{0.95f, 0.38f, 0.32f, 1};

// A button with a centred caption; the background takes the pointer.
Button& MakeButton(SceneObject& parent, const std::string& name, const std::string& caption, Vector2 size,
                   Vector2 pos, int fontSize = 15) {
    SceneObject& o = Child(parent, name);
    PlaceTopLeft(o, size, pos);
    return Pressable<Button>(o, caption, fontSize);
}

// A coloured tile with the item's letter, as the inventory slots draw icons.
void IconTile(SceneObject& parent, Vector2 size, Vector2 pos, Handle<Image>& icon, Handle<Text>& letter,
              int fontSize) {
    // Colour and letter start out neutral. The handles given back through `icon` and `letter` are
    // how the owning component reaches the tile later.
    SceneObject& tile = Child(parent, "Icon");
    PlaceTopLeft(tile, size, pos);
    icon = Handle<Image>(&Paint(tile, Color::White()));
    SceneObject& text = Child(tile, "Letter");
    text.AddComponent<RectTransform>().Stretch();
    Text& label = Label(text, "", fontSize, Align::MiddleCenter);
    label.SetFontStyle(Text::FontStyle::Bold);
    letter = Handle<Text>(&label);
}

void BuildRecipeSlot(SceneObject& root) {
    // The position stays at zero because the list's SlotGrid lays the slots out; the size must
    // match the grid's m_CellSize, which uses the same constants.
    Place(root, {0, 1}, {0, 1}, {0, 1}, {kSlotWidth, kSlotHeight}, {0, 0});
    Image& background = Paint(root, kWellColor, true);
    RecipeSlot& slot = root.AddComponent<RecipeSlot>();
    slot.SetTargetGraphic(&background);
    slot.SetColors(ButtonTints());
    IconTile(root, {38, 38}, {6, 6}, slot.m_Icon, slot.m_IconLetter, 20);
    SceneObject& name = Child(root, "Name");
    // The icon ends at 6 + 38 = 44, so the name starts at 50; its width leaves 2 units free on the
    // right.
    PlaceTopLeft(name, {kSlotWidth - 52, kSlotHeight}, {50, 0});
    slot.m_RecipeName = Handle<Text>(&Label(name, "", 12, Align::MiddleLeft));
}

void BuildQueueElement(SceneObject& root) {
    Place(root, {0, 1}, {0, 1}, {0, 1}, {kQueueWidth, kElementHeight}, {0, 0});
    Paint(root, kPanelColor, true);
    QueueElement& element = root.AddComponent<QueueElement>();
    IconTile(root, {34, 34}, {5, 5}, element.m_Icon, element.m_IconLetter, 18);
    SceneObject& time = Child(root, "Remaining Time");
    PlaceTopLeft(time, {kQueueWidth - 44, 20}, {42, 20});
    element.m_RemainedTime = Handle<Text>(&Label(time, "", 13, Align::MiddleLeft));
    SceneObject& barBack = Child(root, "Progress");
    // Anchored to both sides of the bottom edge and 10 narrower than the element: 106 wide, 6 high
    // and 5 above the edge.
    Place(barBack, {0, 0}, {1, 0}, {0.5f, 0}, {-10, 6}, {0, 5});
    Paint(barBack, {0, 0, 0, 0.7f});
    SceneObject& bar = Child(barBack, "Bar");
    bar.AddComponent<RectTransform>().Stretch();
    Image& fill = Paint(bar, kAccentColor);
    // A filled image can draw a part of its width, which lets the element show progress without
    // resizing the bar.
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    element.m_ProgressBar = Handle<Image>(&fill);
    Button& cancel = MakeButton(root, "Cancel", "x", {18, 18}, {kQueueWidth - 21, 3}, 12);
    // The listener keeps a handle and not a pointer, and checks it at each press, since the
    // element may have been destroyed in the meantime.
    Handle<QueueElement> self(&element);
    cancel.OnClick().AddListener([self] {
        if (QueueElement* e = self.Get()) e->CancelCrafting();
    });
}

void BuildTabHighlight(SceneObject& root) {
    // The 6 and the 5 are the number of tabs and of the gaps between them, written out by hand:
    // (476 - 20) / 6 = 76. BuildMenu works the same width out from CraftingTabs, so a tab added
    // there needs these two numbers changed as well.
    Place(root, {0, 1}, {0, 1}, {0.5f, 0.5f}, {(kInner - 5 * kTabGap) / 6, kTabHeight}, {0, 0});
    Paint(root, kAccentColor);
}

// Tabs, search and "can craft now" above the list.
CraftingMenu& BuildMenu(SceneObject& panel, SceneObject& tabsRow) {
    CraftingMenu& menu = tabsRow.AddComponent<CraftingMenu>();
    // This is the name of a template, not an object; RegisterCraftingTemplates ties it to
    // BuildTabHighlight.
    menu.m_SelectionHighlight = kCraftingTabHighlightTemplate;
    const std::vector<CraftingTabSpec>& tabs = CraftingTabs();
    const float width =
        (kInner - (static_cast<float>(tabs.size()) - 1) * kTabGap) / static_cast<float>(tabs.size());
    for (size_t i = 0; i < tabs.size(); ++i) {
        SceneObject& o = Child(tabsRow, tabs[i].name + " Tab");
        // The pivot is the centre, as in BuildTabHighlight, so a tab and the highlight line up
        // when given the same position. With tabs 76 wide the centres lie at 38, 118, 198 and so
        // on, half a tab height below the row's top.
        Place(o, {0, 1}, {0, 1}, {0.5f, 0.5f}, {width, kTabHeight},
              {width / 2 + static_cast<float>(i) * (width + kTabGap), -kTabHeight / 2});
        Image& background = Paint(o, {kButtonColor.r, kButtonColor.g, kButtonColor.b, 0.6f}, true);
        CraftingCategory& tab = o.AddComponent<CraftingCategory>();
        tab.SetTargetGraphic(&background);
        tab.m_DisplayName = tabs[i].name;
        tab.m_CorrespondingCategories = tabs[i].categories;
        SceneObject& caption = Child(o, "Caption");
        caption.AddComponent<RectTransform>().Stretch();
        Label(caption, tabs[i].name, 13, Align::MiddleCenter).SetFontStyle(Text::FontStyle::Bold);
        // The first tab of CraftingTabs is the one selected at the start, so the order of that
        // list matters beyond the layout.
        if (i == 0) menu.m_FirstSelected = Handle<CraftingCategory>(&tab);
    }
    SceneObject& title = Child(panel, "Category Name");
    // Right-aligned against the inner margin: it runs from 288 to 488, in the same 34-unit band as
    // the panel's title, which ends at 212.
    PlaceTopLeft(title, {200, 34}, {kPanelWidth - kPad - 200, 0});
    Text& name = Label(title, "", 15, Align::MiddleRight);
    name.SetColor(kAccentColor);
    menu.m_CategoryName = Handle<Text>(&name);
    return menu;
}

// The recipe window: the inspected item, its batch table, time and amount, the craft button.
void BuildRecipeWindow(SceneObject& window, CraftingList& list, ItemContainer* inventory) {
    Paint(window, kWellColor, true);
    window.AddComponent<CanvasGroup>();
    window.AddComponent<Animator>(MakeWindowAnimatorController());
    window.AddComponent<WindowFade>();
    reciptwindow& recipe = window.AddComponent<reciptwindow>();
    // Unlike the crafting menu, which is tied to an inventory state, this window is set to manual
    // opening; the inspector receives it as m_Window below.
    recipe.m_OpenTrigger = reciptwindow::OpenTrigger::Manual;
    RecipeInspector& inspector = window.AddComponent<RecipeInspector>();
    // `inventory` may be null, as BuildCraftingScreen builds the screen even when it finds no
    // container; the handle is then empty.
    inspector.m_Inventory = Handle<ItemContainer>(inventory);
    inspector.m_CraftingList = Handle<CraftingList>(&list);
    inspector.m_Window = Handle<reciptwindow>(&recipe);

    IconTile(window, {52, 52}, {10, 10}, inspector.m_Icon, inspector.m_IconLetter, 28);
    // Adds an empty label to the window and returns its address, so the caller can style it before
    // storing it in one of the inspector's handles.
    auto text = [&](const char* name, Vector2 size, Vector2 pos, int fontSize,
                    Align align = Align::MiddleLeft) {
        SceneObject& o = Child(window, name);
        PlaceTopLeft(o, size, pos);
        return &Label(o, "", fontSize, align);
    };
    Text* itemName = text("Item Name", {kInner - 80, 24}, {72, 10}, 18);
    itemName->SetFontStyle(Text::FontStyle::Bold);
    inspector.m_ItemName = Handle<Text>(itemName);
    Text* description = text("Description", {kInner - 80, 20}, {72, 38}, 12);
    description->SetColor(kDimTextColor);
    inspector.m_Description = Handle<Text>(description);

    // The table: per unit, material, needed for the batch, in the inventory.
    const float columns[4] = {12, 74, 300, 380};
    const float widths[4] = {56, 220, 74, 74};
    const char* headers[4] = {"Each", "Material", "Need", "Have"};
    for (int c = 0; c < 4; ++c) {
        Text* header = text(headers[c], {widths[c], 18}, {columns[c], 70}, 12);
        header->SetText(headers[c]);
        header->SetColor(kDimTextColor);
    }
    for (int r = 0; r < kTableRows; ++r) {
        SceneObject& row = Child(window, "Required Item " + std::to_string(r + 1));
        // Rows are 20 high and 22 apart, starting at 90, 112, 134 and 156. The last one ends at
        // 176, just above the missing-materials line at 180, so a fifth row would need that line
        // moved.
        PlaceTopLeft(row, {kInner - 8, 20}, {6, 90 + 22.0f * r});
        RequiredItemRow& line = row.AddComponent<RequiredItemRow>();
        line.m_HaveEnoughColor = kEnoughColor;
        line.m_DontHaveEnoughColor = kShortColor;
        SceneObject& highlight = Child(row, "Missing");
        highlight.AddComponent<RectTransform>().Stretch();
        Paint(highlight, {kShortColor.r, kShortColor.g, kShortColor.b, 0.18f});
        // Hidden until the row has a shortage to show; the handle below still reaches it while it
        // is inactive.
        highlight.SetActive(false);
        line.m_MissingHighlight = Handle<SceneObject>(&highlight);
        // The order must follow `headers`: "Each" fills m_Amount, "Material" m_Type, "Need"
        // m_Total and "Have" m_Have. The loop pairs them by index alone.
        Handle<Text>* cells[4] = {&line.m_Amount, &line.m_Type, &line.m_Total, &line.m_Have};
        for (int c = 0; c < 4; ++c) {
            SceneObject& cell = Child(row, headers[c]);
            // The columns are measured from the window, but the row itself starts at 6, so that
            // much is taken off: 74 becomes 68 within the row and lands under its header.
            PlaceTopLeft(cell, {widths[c], 20}, {columns[c] - 6, 0});
            *cells[c] = Handle<Text>(&Label(cell, "", 14, Align::MiddleLeft));
        }
        inspector.m_RequiredItemsTable.emplace_back(&line);
    }
    Text* missing = text("Missing Materials", {kInner - 20, 18}, {12, 180}, 12);
    missing->SetColor(kShortColor);
    inspector.m_MissingMaterials = Handle<Text>(missing);

    // The last line of the window starts at 250 - 42 = 208. From left to right it holds the time
    // (12 to 132), "-" (170 to 200), the amount (204 to 264), "+" (268 to 298) and the craft
    // button (314 to 464).
    const float bottom = kWindowHeight - 42;
    inspector.m_TotalTime = Handle<Text>(text("Total Time", {120, 30}, {12, bottom}, 15));
    // The three buttons share this handle by copy, so a press after the inspector is gone does
    // nothing.
    Handle<RecipeInspector> self(&inspector);
    MakeButton(window, "Less", "-", {30, 30}, {170, bottom}, 18).OnClick().AddListener([self] {
        if (RecipeInspector* i = self.Get()) i->TryDecreaseAmount();
    });
    inspector.m_DesiredAmount =
        Handle<Text>(text("Desired Amount", {60, 30}, {204, bottom}, 16, Align::MiddleCenter));
    MakeButton(window, "More", "+", {30, 30}, {268, bottom}, 18).OnClick().AddListener([self] {
        if (RecipeInspector* i = self.Get()) i->TryIncreaseAmount();
    });
    Button& craft = MakeButton(window, "Craft", "Craft", {150, 32}, {kInner - 162, bottom - 1}, 16);
    craft.OnClick().AddListener([self] {
        if (RecipeInspector* i = self.Get()) i->Try_StartCrafting();
    });
}

void BuildQueue(SceneObject& root, ItemContainer* inventory) {
    // The queue hangs on the GUI root and not on the crafting panel, so it stays visible when that
    // panel is switched off.
    SceneObject& panel = Child(root, kCraftingQueueName);
    // Room for a full queue: 8 * 52 + 7 * 6 = 458.
    const float height = kQueueSize * kElementHeight + (kQueueSize - 1) * kElementGap;
    Place(panel, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {kQueueWidth, height}, {-8, 46});
    SceneObject& elements = Child(panel, "Elements");
    elements.AddComponent<RectTransform>().Stretch();
    SlotGrid& grid = elements.AddComponent<SlotGrid>();
    grid.m_Columns = 1;
    // The same constants size the element in BuildQueueElement; the two must stay equal or the
    // elements would overlap or leave gaps.
    grid.m_CellSize = {kQueueWidth, kElementHeight};
    grid.m_Spacing = kElementGap;
    CraftingQueue& queue = panel.AddComponent<CraftingQueue>();
    queue.m_Inventory = Handle<ItemContainer>(inventory);
    queue.m_QueueParent = Handle<SceneObject>(&elements);
    queue.m_MaxElements = kQueueSize;
    // The original that m_QueueElementTemplate refers to is placed under the panel, beside
    // "Elements" and not inside it, so that the grid does not lay it out and CraftingQueueText
    // does not list it. If the template cannot be instantiated, the handle stays empty.
    SceneObject* original =
        root.GetScene().GetEngine().Instantiate(kQueueElementTemplate, {}, {}, &panel.GetTransform());
    queue.m_QueueElementTemplate =
        Handle<QueueElement>(original ? original->GetComponent<QueueElement>() : nullptr);
}

}  // namespace

const std::vector<CraftingTabSpec>& CraftingTabs() {
    // Built on the first call and then shared by reference. "All" repeats by hand the six
    // categories that the other tabs cover between them, so a new category belongs in "All" and in
    // one of the others.
    static const std::vector<CraftingTabSpec> tabs{
        {"All", {"Resources", "Tools", "Weapons", "Food", "Placeables", "Clothing"}},
        {"Tools", {"Tools"}},
        {"Weapons", {"Weapons"}},
        {"Build", {"Placeables"}},
        {"Wear", {"Clothing"}},
        {"Misc", {"Resources", "Food"}},
    };
    return tabs;
}

SceneObject& BuildCraftingPanel(SceneObject& root, SceneObject& inventoryWindow, ItemContainer* inventory) {
    SceneObject& panel = Child(root, kCraftingPanelName);
    Place(panel, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kPanelWidth, kPanelHeight}, {10, 46});
    Paint(panel, kPanelColor, true);
    // The shift component sits on the crafting panel but moves the inventory window, which ties
    // the move to the panel's being shown. Without a rectangle on the window there is nothing to
    // move.
    if (RectTransform* inventoryRect = inventoryWindow.GetComponent<RectTransform>()) {
        PanelShift& shift = panel.AddComponent<PanelShift>();
        shift.m_Panel = Handle<RectTransform>(inventoryRect);
        shift.m_Offset = {kInventoryShift, 0};
    }
    // The item inspector, right of the inventory window, would be pushed off the screen by the
    // window stepping aside: it waits while the panel shows.
    if (ItemInspector* inspector = inventoryWindow.GetComponentInChildren<ItemInspector>(true))
        panel.AddComponent<PanelHide>().m_Panels.push_back(inspector->m_Window);

    SceneObject& title = Child(panel, "Title");
    PlaceTopLeft(title, {200, 34}, {kPad, 0});
    Label(title, "Crafting", 22, Align::MiddleLeft).SetFontStyle(Text::FontStyle::Bold);

    SceneObject& tabsRow = Child(panel, "Tabs");
    PlaceTopLeft(tabsRow, {kInner, kTabHeight}, {kPad, 38});
    // The menu is built before the list because the list keeps a handle to it.
    CraftingMenu& menu = BuildMenu(panel, tabsRow);

    // The list: a masked viewport whose content the grid lays out and the wheel scrolls.
    SceneObject& viewport = Child(panel, "Recipes");
    PlaceTopLeft(viewport, {kInner, kListHeight}, {kPad, 112});
    Paint(viewport, {0, 0, 0, 0.25f}, true);
    viewport.AddComponent<RectMask>();
    SceneObject& content = Child(viewport, "Content");
    // Pinned to the viewport's top edge across its full width, with the pivot at the top, so
    // content that grows taller extends downwards and the first row stays in place.
    Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, kListHeight}, {0, 0});
    SlotGrid& grid = content.AddComponent<SlotGrid>();
    grid.m_Columns = kListColumns;
    grid.m_CellSize = {kSlotWidth, kSlotHeight};
    grid.m_Spacing = kSlotGap;
    // The scroll component goes on the viewport, which is painted as a pointer target, and moves
    // the content inside it.
    ScrollArea& scroll = viewport.AddComponent<ScrollArea>();
    scroll.m_Content = Handle<RectTransform>(content.GetComponent<RectTransform>());

    CraftingList& list = panel.AddComponent<CraftingList>();
    list.m_CraftingMenu = Handle<CraftingMenu>(&menu);
    list.m_ListTransform = Handle<SceneObject>(&content);
    list.m_Inventory = Handle<ItemContainer>(inventory);
    // As with the queue, the original stays outside the grid's content, directly under the panel,
    // so it does not take up a cell in the list.
    SceneObject* original =
        panel.GetScene().GetEngine().Instantiate(kRecipeSlotTemplate, {}, {}, &panel.GetTransform());
    list.m_RecipeTemplate = Handle<RecipeSlot>(original ? original->GetComponent<RecipeSlot>() : nullptr);
    Handle<CraftingList> listHandle(&list);

    // Search and "can craft now".
    SceneObject& search = Child(panel, "Search");
    PlaceTopLeft(search, {300, 28}, {kPad, 76});
    Image& searchBack = Paint(search, kWellColor, true);
    RecipeSearchField& field = search.AddComponent<RecipeSearchField>();
    field.SetTargetGraphic(&searchBack);
    field.m_CraftingList = Handle<CraftingList>(&list);
    SceneObject& searchText = Child(search, "Text");
    // Stretched over the field but 16 narrower, which leaves 8 units on either side of the text.
    Place(searchText, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, 0}, {0, 0});
    // The label starts with the field's own placeholder and colour, so the empty search looks
    // right before anything is typed.
    Text& query = Label(searchText, field.m_Placeholder, 14, Align::MiddleLeft);
    query.SetColor(field.m_PlaceholderColor);
    field.m_Text = Handle<Text>(&query);

    SceneObject& craftable = Child(panel, "Can Craft Now");
    // Fills the rest of the row: the search field ends at 312, the toggle starts at 324 and
    // reaches the inner margin at 488.
    PlaceTopLeft(craftable, {kInner - 312, 28}, {kPad + 312, 76});
    Image& box = Paint(craftable, kWellColor, true);
    Toggle& toggle = craftable.AddComponent<Toggle>();
    toggle.SetTargetGraphic(&box);
    SceneObject& check = Child(craftable, "Check");
    PlaceTopLeft(check, {16, 16}, {8, 6});
    Image& tick = Paint(check, kAccentColor);
    toggle.SetCheckGraphic(&tick);
    // Set before the listener is added below, so building the panel does not call into the list.
    toggle.SetIsOn(false, false);
    SceneObject& caption = Child(craftable, "Caption");
    PlaceTopLeft(caption, {kInner - 350, 28}, {32, 0});
    Label(caption, "Can craft now", 13, Align::MiddleLeft);
    toggle.OnValueChanged().AddListener([listHandle](bool on) {
        if (CraftingList* l = listHandle.Get()) l->SetOnlyCraftable(on);
    });

    SceneObject& window = Child(panel, "Recipe Window");
    // Measured up from the panel's bottom margin: 620 - 12 - 250 = 358.
    PlaceTopLeft(window, {kInner, kWindowHeight}, {kPad, kPanelHeight - kPad - kWindowHeight});
    BuildRecipeWindow(window, list, inventory);
    // Pressing the window's buttons must not count as leaving the recipe.
    if (GUIController* gui = root.GetComponent<GUIController>())
        gui->m_SelectionBlockers.emplace_back(window.GetComponent<RectTransform>());
    panel.SetActive(false);  // the "Crafting" button opens it
    return panel;
}

void RegisterCraftingTemplates(Engine& engine) {
    engine.RegisterTemplate(kRecipeSlotTemplate, BuildRecipeSlot);
    engine.RegisterTemplate(kQueueElementTemplate, BuildQueueElement);
    engine.RegisterTemplate(kCraftingTabHighlightTemplate, BuildTabHighlight);
}

void BuildCraftingScreen(Scene& scene) {
    // The loop does not stop at a match, so with several roots named "GUI" the last one is used.
    SceneObject* root = nullptr;
    for (SceneObject* o : scene.Roots())
        if (o->Name() == "GUI") root = o;
    SceneObject* inventoryWindow = root ? root->FindDescendant(kInventoryWindowName) : nullptr;
    // A scene without the GUI or the inventory window gets no crafting screen; a missing item
    // container, by contrast, does not stop the build.
    if (!root || !inventoryWindow) return;
    SceneObject* inventoryPanel = inventoryWindow->FindDescendant(InventoryController::kInventoryName);
    ItemContainer* inventory = inventoryPanel ? inventoryPanel->GetComponent<ItemContainer>() : nullptr;

    // The panel has to exist before the menu below is filled in, since craftingm is found by the
    // panel's name.
    BuildCraftingPanel(*root, *inventoryWindow, inventory);
    BuildQueue(*root, inventory);

    SceneObject& menuObject = Child(*root, "Crafting Menu");
    // Not the CraftingMenu of the tabs, although the names differ in case alone: this component
    // holds the inventory window, the crafting panel and the button, and is tied to an inventory
    // state.
    craftingmenu& menu = menuObject.AddComponent<craftingmenu>();
    menu.inventorygm = Handle<SceneObject>(inventoryWindow);
    menu.craftingm = Handle<SceneObject>(root->FindDescendant(kCraftingPanelName));

    // Copied out so that the button's listener depends on the panel and not on the menu component.
    Handle<SceneObject> panel = menu.craftingm;
    // The position given here is provisional; the Place call below anchors the button to the
    // window's top right corner instead.
    Button& open = MakeButton(*inventoryWindow, kCraftingButtonName, "Crafting", {110, 28}, {0, 0}, 14);
    // Left of the window's close button (34 wide, 8 from the corner), which stays reachable.
    Place(open.GameObject(), {1, 1}, {1, 1}, {1, 1}, {110, 28}, {-50, -8});
    open.OnClick().AddListener([panel] {
        // Reads the panel's own flag, the one SetActive writes, so the toggle works regardless of
        // whether a parent is hidden.
        if (SceneObject* p = panel.Get()) p->SetActive(!p->ActiveSelf());
    });
    // Crafting belongs to the plain inventory: at a chest, a body or a station their panel takes
    // the crafting panel's place, so the menu hides the button (its "character" panel) and the
    // crafting panel there.
    menu.m_OpenTrigger = craftingmenu::OpenTrigger::SpecificState;
    menu.m_StateTrigger = ET::InventoryState::Normal;
    menu.charactergm = Handle<SceneObject>(&open.GameObject());
}

std::string CraftingQueueText(const Engine& engine) {
    const CraftingQueue* queue = engine.FindObjectOfType<CraftingQueue>();
    // No queue gives an empty text, while an idle queue gives "[]", so a reader of the snapshot
    // can tell the two apart.
    if (!queue || !queue->m_QueueParent) return {};
    std::string text = "[";
    for (const Transform* child : queue->m_QueueParent->GetTransform().Children()) {
        const QueueElement* element = child->GameObject().GetComponent<QueueElement>();
        // Skips children that are not queue elements, are already on their way out, or have no
        // result whose name could be written.
        if (!element || element->IsDestroying() || !element->GetCraftData().Result) continue;
        // The length decides about the comma, not the position of the child, because skipped
        // children must not leave one behind; at length 1 the text is still just the bracket.
        if (text.size() > 1) text += ',';
        text += "{\"item\":" + SnapshotRegistry::Quote(element->GetCraftData().Result->Name()) +
                ",\"left\":" + std::to_string(element->AmountToCraftRemained()) + ",\"shown\":" +
                SnapshotRegistry::Quote(element->m_RemainedTime ? element->m_RemainedTime->GetText() : "") +
                "}";
    }
    return text + "]";
}

void InstallCrafting(InstallContext& context) {
    RegisterCraftingTemplates(context.engine);
    RegisterCraftCommand(context.game.Commands());
    // Nothing is built yet: the level part is stored and called later with a scene, by which time
    // the templates above are registered.
    context.levelParts.push_back([](Scene& scene) { BuildCraftingScreen(scene); });
    // The snapshot field outlives this call, so it captures the engine itself through this
    // reference and not the install context. The engine must exist for as long as the field can be
    // read.
    Engine& engine = context.engine;
    context.game.AddSnapshotField("crafting", [&engine] { return CraftingQueueText(engine); });
}

}  // namespace cw
