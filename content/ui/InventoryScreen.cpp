/*
 * Builds the whole inventory interface as one tree under a "GUI" canvas root, then the inventory
 * controller on an object of its own. Panels and containers are made first, and the inspector,
 * tooltip and screen components are wired to them through handles. Containers do not hold slots
 * yet: they carry the name of the slot template, which is why it is registered before anything
 * else. At run time the controller's state drives the display, with `InventoryScreen` listening
 * for changes and opening or closing the window. Sizes and names are shared between the layout and
 * the controller, so both have to change together.
 */
#include "content/ui/InventoryScreen.h"

#include "content/ui/ItemTooltip.h"
#include "content/ui/SlotGrid.h"
#include "content/ui/WidgetParts.h"
#include "engine/math/Gradient.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/DurabilityBar.h"
#include "game/items/GUIController.h"
#include "game/items/Hotbar.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/items/ItemDragHandler.h"
#include "game/items/ItemInspector.h"
#include "game/items/Slot.h"
#include "game/player/meininput.h"

namespace cw {

namespace {

// Layout in canvas units of the 1280 x 720 reference screen.
constexpr float kCell = 64, kGap = 6, kPad = 20;
// The 24 inventory cells make four rows, as many as there are equipment slots beside them.
constexpr int kInventoryColumns = 6;
// 64 * 1.08 = 69.12, so even if the whole growth of 5.12 goes to one side it stays within the gap
// of 6.
constexpr float kSelectedSlotScale = 1.08f;  // grows into the gap beside it, never over a neighbour
constexpr float kLabelWidth = 64;
const Color kSlotEdgeColor{0.55f, 0.57f, 0.60f, 0.9f};
const Color kSlotFillColor{0.16f, 0.17f, 0.19f, 0.92f};

using namespace widgets;

// One cell: the background catches the pointer (the slot handles what bubbles up); the
// frame, icon, letter, count and bar do not, so a press anywhere on the cell reaches it.
void BuildSlot(SceneObject& root) {
    // The position is a placeholder, as the grid above the slot arranges the cells.
    Place(root, {0, 1}, {0, 1}, {0, 1}, {kCell, kCell}, {0, 0});
    Paint(root, kSlotEdgeColor, true);
    Slot& slot = root.AddComponent<Slot>();

    SceneObject& frame = Child(root, Slot::kFrameName);
    // Stretched over the cell and 4 units smaller, so 2 units of the edge colour remain visible as
    // a border on each side.
    Place(frame, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-4, -4}, {0, 0});
    Paint(frame, kSlotFillColor);

    SceneObject& icon = Child(root, "Icon");
    // Inset by 8 on each side and raised by 2, away from the durability bar at the foot.
    Place(icon, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, -16}, {0, 2});
    slot.m_ItemIcon = Handle<Image>(&Paint(icon, Color::White()));

    SceneObject& letter = Child(root, "Letter");
    // Takes exactly the icon's rectangle, so a letter stands where the picture would be.
    Place(letter, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-16, -16}, {0, 2});
    Text& letterText = Label(letter, "", 26, Text::Alignment::MiddleCenter);
    letterText.SetFontStyle(Text::FontStyle::Bold);
    letterText.SetColor({1, 1, 1, 0.95f});
    slot.m_IconLetter = Handle<Text>(&letterText);

    SceneObject& stack = Child(root, "Stack");
    // Half of the 16 taken off the height plus the shift of 3 puts the foot at 11; the bar below
    // reaches from 5 to 10.
    Place(stack, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -16}, {0, 3});  // its foot clears the durability bar
    Text& stackText = Label(stack, "", 15, Text::Alignment::LowerRight);
    stackText.SetFontStyle(Text::FontStyle::Bold);
    stackText.SetColor(Color::White());
    slot.m_StackDisplayer = Handle<Text>(&stackText);

    SceneObject& barBack = Child(root, "Durability");
    Place(barBack, {0, 0}, {1, 0}, {0.5f, 0}, {-16, 5}, {0, 5});
    Paint(barBack, {0, 0, 0, 0.7f});
    // The fill stretches over the dark background, so what it leaves uncovered shows the wear.
    SceneObject& bar = Child(barBack, "Bar");
    bar.AddComponent<RectTransform>().Stretch();
    Image& barImage = Paint(bar, Color::White());
    barImage.SetType(Image::Type::Filled);
    barImage.SetFillMethod(Image::FillMethod::Horizontal);
    DurabilityBar& durability = root.AddComponent<DurabilityBar>();
    durability.m_Background = Handle<SceneObject>(&barBack);
    durability.m_Bar = Handle<Image>(&barImage);
    slot.m_DurabilityBar = Handle<DurabilityBar>(&durability);
    // Red when nearly broken, yellow at half and green when whole; the second list keeps it opaque
    // throughout.
    durability.m_ColorGradient.SetKeys(
        {{Color{0.85f, 0.2f, 0.15f}, 0}, {Color{0.95f, 0.8f, 0.2f}, 0.5f}, {Color{0.35f, 0.85f, 0.3f}, 1}},
        {{1, 0}, {1, 1}});
    // The bar starts switched off, so a new slot shows none.
    durability.SetActive(false);
}

// A named container whose slots are laid out by a grid below it.
ItemContainer& Container(SceneObject& panel, const std::string& name, int columns, SceneObject* window) {
    // The panel must already be placed, since "Slots" stretches over it. `window` may be null, for
    // a container that belongs to no window, as the hotbar does.
    SceneObject& slots = Child(panel, "Slots");
    slots.AddComponent<RectTransform>().Stretch();
    slots.AddComponent<SlotGrid>().m_Columns = columns;
    ItemContainer& container = panel.AddComponent<ItemContainer>();
    container._Name = name;
    container.m_SlotTemplate = kInventorySlotTemplate;
    container.m_SlotsParent = Handle<SceneObject>(&slots);
    if (window) container.m_Window = Handle<SceneObject>(window);
    return container;
}

// Measures with this file's cell and gap, while `Container` sets only the column count on the real
// grid. The defaults of `SlotGrid` therefore have to agree with `kCell` and `kGap`, or panels and
// slots drift apart.
Vector2 GridSize(int cells, int columns) {
    SlotGrid grid;
    grid.m_Columns = columns;
    grid.m_CellSize = {kCell, kCell};
    grid.m_Spacing = kGap;
    return grid.SizeFor(cells);
}

// The inspector: a panel right of the window (it opens and closes with it) showing the tapped
// slot's item, with consume, dismantle and drop buttons. The left side is taken by the loot
// and station panels, which would cover it.
void BuildItemInspector(SceneObject& window, const Vector2& windowSize, ItemContainer& inventory,
                        ItemContainer& hotbar) {
    // As a child of the window the holder disappears with it. It is a separate object from the
    // panel so that the inspector stays active while its panel is hidden.
    SceneObject& holder = Child(window, kItemInspectorName);
    // Anchored to the window's top right corner by its own top left one, 10 units to the right and
    // as tall as the window.
    Place(holder, {1, 1}, {1, 1}, {0, 1}, {240, windowSize.y}, {10, 0});
    ItemInspector& inspector = holder.AddComponent<ItemInspector>();
    SceneObject& panel = Child(holder, "Panel");
    panel.AddComponent<RectTransform>().Stretch();
    Paint(panel, kPanelColor, true);
    inspector.m_Window = Handle<SceneObject>(&panel);
    // Adds a text block `y` units from the panel's top, negative being down. The blocks do not
    // flow: description covers 80 to 190, details 194 to 254 and magazine 256 to 276, so making
    // one taller means moving those after it.
    auto text = [&](const char* name, float y, float height, int size) {
        SceneObject& o = Child(panel, name);
        Place(o, {0, 1}, {1, 1}, {0.5f, 1}, {-24, height}, {0, y});
        Text& t = Label(o, "", size, Text::Alignment::UpperLeft);
        return Handle<Text>(&t);
    };
    SceneObject& icon = Child(panel, "Icon");
    Place(icon, {0, 1}, {0, 1}, {0, 1}, {48, 48}, {12, -12});
    inspector.m_Icon = Handle<Image>(&Paint(icon, Color::White()));
    SceneObject& name = Child(panel, "Name");
    // Starts 8 units right of the icon, which ends at 60, and is 240 - 80 = 160 wide, so it ends
    // at 228 with a margin of 12.
    Place(name, {0, 1}, {1, 1}, {0, 1}, {-80, 48}, {68, -12});
    Text& nameText = Label(name, "", 18, Text::Alignment::MiddleLeft);
    nameText.SetFontStyle(Text::FontStyle::Bold);
    inspector.m_ItemName = Handle<Text>(&nameText);
    SceneObject& barBack = Child(panel, "Durability");
    // 6 units under the icon, whose foot is at 60; the bar ends at 72, above the description at
    // 80.
    Place(barBack, {0, 1}, {1, 1}, {0.5f, 1}, {-24, 6}, {0, -66});
    Paint(barBack, {0, 0, 0, 0.7f});
    SceneObject& bar = Child(barBack, "Bar");
    bar.AddComponent<RectTransform>().Stretch();
    Image& barImage = Paint(bar, {0.35f, 0.85f, 0.3f, 1});
    barImage.SetType(Image::Type::Filled);
    barImage.SetFillMethod(Image::FillMethod::Horizontal);
    DurabilityBar& durability = holder.AddComponent<DurabilityBar>();
    durability.m_Background = Handle<SceneObject>(&barBack);
    durability.m_Bar = Handle<Image>(&barImage);
    inspector.m_DurabilityBar = Handle<DurabilityBar>(&durability);
    inspector.m_MainDescription = text("Description", -80, 110, 14);
    inspector.m_SecondaryDescription = text("Details", -194, 60, 13);
    inspector.m_Magazine = text("Magazine", -256, 20, 13);
    inspector.m_LineLength = 36;  // characters of 14-point text across the panel's 216 units
    auto button = [&](const char* label, int i) {
        SceneObject& o = Child(panel, (std::string(label) + " Button").c_str());
        // Steps of 74 are a width of 68 and a gap of 6: the buttons start at 12, 86 and 160, and
        // the third ends at 228, 12 short of the panel's edge. A fourth would not fit in the row.
        Place(o, {0, 0}, {0, 0}, {0, 0}, {68, 30}, {12 + 74.0f * i, 12});
        Paint(o, {0.25f, 0.27f, 0.30f, 0.95f}, true);
        SceneObject& caption = Child(o, "Label");
        caption.AddComponent<RectTransform>().Stretch();
        Label(caption, label, 14, Text::Alignment::MiddleCenter);
        return Handle<Button>(&o.AddComponent<Button>());
    };
    inspector.m_ConsumeButton = button("Use", 0);
    inspector.m_DismantleButton = button("Dismantle", 1);
    inspector.m_DropButton = button("Drop", 2);
    // The equipment containers are not listed, so the inspector is given just these two.
    inspector.m_InspectableContainers = {Handle<ItemContainer>(&inventory), Handle<ItemContainer>(&hotbar)};
    // Hidden until an item is inspected; the holder with the inspector stays active.
    panel.SetActive(false);
}

}  // namespace

const std::vector<std::string>& InventoryEquipmentNames() {
    // Each name serves as the container's name, its object's name, the label text and an entry of
    // the controller's equipment list, so a change here reaches all of them.
    static const std::vector<std::string> names{"Head", "Torso", "Legs", "Feet"};
    return names;
}

void RegisterInventorySlotTemplate(Engine& engine) {
    engine.RegisterTemplate(kInventorySlotTemplate, BuildSlot);
}

SceneObject& BuildInventoryInterface(Scene& scene, const std::shared_ptr<ItemDatabase>& items) {
    RegisterInventorySlotTemplate(scene.GetEngine());
    // Used both for measuring the panels and for the controller's sizes below; different values
    // would give slots that do not match their panel.
    const int inventorySize = 24, hotbarSize = 6;
    const std::vector<std::string>& equipment = InventoryEquipmentNames();

    // The station screens look for a root of exactly this name to attach to.
    SceneObject& root = scene.CreateObject("GUI");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.SetReferenceResolution({1280, 720});
    // Halfway between matching width and height, so a screen of another shape than 16:9 is scaled
    // by a compromise of the two.
    canvas.SetMatchWidthOrHeight(0.5f);
    GUIController& gui = root.AddComponent<GUIController>();
    gui.m_Canvas = Handle<Canvas>(&canvas);
    // Left Shift is the quick move (a click sends the stack to the hotbar or back); a split
    // drag on the same key would never happen, since the press moves the stack first.
    ItemDragHandler& drag = root.AddComponent<ItemDragHandler>();
    drag.m_SplitKey = KeyCode::LeftControl;

    // The hotbar: always visible, centred along the bottom edge.
    const Vector2 hotbarGrid = GridSize(hotbarSize, hotbarSize);
    SceneObject& hotbar = Child(root, "Hotbar");
    // 16 more than the grid in both directions, which leaves a rim of 8 around the slots.
    Place(hotbar, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, hotbarGrid + Vector2{16, 16}, {0, 14});
    Paint(hotbar, kPanelColor, true);
    ItemContainer& hotbarSlots =
        Container(hotbar, std::string(InventoryController::kHotbarName), hotbarSize, nullptr);
    // `Container` stretched the slots over the whole panel, so this has to come after it: the
    // inset of 16 takes the rim off again and brings the area back to the grid's size.
    hotbar.FindDescendant("Slots")->GetComponent<RectTransform>()->Set({0, 0}, {1, 1}, {0.5f, 0.5f},
                                                                       {-16, -16}, {0, 0});
    Hotbar& selection = hotbar.AddComponent<Hotbar>();
    selection.m_HotbarContainer = Handle<ItemContainer>(&hotbarSlots);
    selection.m_SelectedSlotScale = kSelectedSlotScale;

    // The window: equipment on the left, the inventory grid on the right, above the hotbar.
    const Vector2 grid = GridSize(inventorySize, kInventoryColumns);
    const float titleHeight = 44, footHeight = 30;
    const float equipWidth = kLabelWidth + kCell;
    // Across: padding, labels and equipment slot (128), double padding, the grid, padding. Down:
    // title, grid, the hint's foot and padding.
    const Vector2 windowSize{kPad + equipWidth + 2 * kPad + grid.x + kPad,
                             titleHeight + grid.y + footHeight + kPad};
    SceneObject& window = Child(root, kInventoryWindowName);
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, windowSize, {0, 50});
    Paint(window, kPanelColor, true);  // clicks on the panel never reach the world
    window.AddComponent<CanvasGroup>();

    SceneObject& title = Child(window, kInventoryTitleName);
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kPad, titleHeight}, {0, 0});
    Label(title, "Inventory", 22, Text::Alignment::MiddleLeft).SetFontStyle(Text::FontStyle::Bold);

    // The on-screen close request (the keys that opened the screen close it too).
    meininput& requests = root.AddComponent<meininput>();
    SceneObject& close = Child(window, "Close Button");
    Place(close, {1, 1}, {1, 1}, {1, 1}, {34, 34}, {-8, -6});
    Paint(close, {0.55f, 0.2f, 0.16f, 0.95f}, true);
    // The listener keeps a reference to the component on the root, so that component has to live
    // as long as the button, which is in the same tree.
    close.AddComponent<Button>().OnClick().AddListener([&requests] { requests.invclose(); });
    SceneObject& cross = Child(close, "Label");
    cross.AddComponent<RectTransform>().Stretch();
    Label(cross, "X", 18, Text::Alignment::MiddleCenter).SetFontStyle(Text::FontStyle::Bold);

    SceneObject& inventory = Child(window, std::string(InventoryController::kInventoryName).c_str());
    // Hung from the top right corner, which leaves the left of the window to the equipment column.
    Place(inventory, {1, 1}, {1, 1}, {1, 1}, grid, {-kPad, -titleHeight});
    ItemContainer& inventorySlots =
        Container(inventory, std::string(InventoryController::kInventoryName), kInventoryColumns, &window);
    // Needs both containers, so it follows the hotbar and the inventory grid.
    BuildItemInspector(window, windowSize, inventorySlots, hotbarSlots);

    for (size_t i = 0; i < equipment.size(); ++i) {
        // One row per name at -44, -114, -184 and -254: the title's height, then a cell and a gap
        // each time, in step with the rows of the inventory grid.
        const float y = -titleHeight - static_cast<float>(i) * (kCell + kGap);
        SceneObject& label = Child(window, (equipment[i] + " Label").c_str());
        // 8 units narrower than its column and right-aligned, so the text ends just short of the
        // slot, which starts at 20 + 64 = 84.
        Place(label, {0, 1}, {0, 1}, {0, 1}, {kLabelWidth - 8, kCell}, {kPad, y});
        Label(label, equipment[i], 16, Text::Alignment::MiddleRight);
        SceneObject& place = Child(window, equipment[i].c_str());
        Place(place, {0, 1}, {0, 1}, {0, 1}, {kCell, kCell}, {kPad + kLabelWidth, y});
        // A single slot that asks for the "Clothing" category. The category is the same for all
        // four places, so it does not tell a head piece from a foot piece.
        Container(place, equipment[i], 1, &window).m_RequiredCategories = {"Clothing"};
    }

    SceneObject& hint = Child(window, "Hint");
    Place(hint, {0, 0}, {1, 0}, {0.5f, 0}, {-2 * kPad, footHeight}, {0, 6});
    Label(hint,
          "Drag to move, Ctrl-drag to split, Shift-click to send to the hotbar, drop outside to throw away.  "
          " Tab / I or X: close",
          13, Text::Alignment::MiddleCenter)
        .SetColor({0.75f, 0.74f, 0.70f, 1});

    BuildItemTooltip(root, &drag);  // last: drawn over the window and the hotbar

    // Placed on the root, because on the window it would be switched off with it.
    InventoryScreen& screen = root.AddComponent<InventoryScreen>();
    screen.m_Window = Handle<SceneObject>(&window);
    screen.m_Title = Handle<SceneObject>(&title);

    SceneObject& owner = scene.CreateObject("Inventory Controller");
    InventoryController& controller = owner.AddComponent<InventoryController>();
    // The controller shares ownership of the database with the caller.
    controller.m_ItemDatabase = items;
    controller.m_InventorySize = inventorySize;
    controller.m_HotbarSize = hotbarSize;
    controller.m_EquipmentList = equipment;
    return root;
}

// --- InventoryScreen ---

void InventoryScreen::Start() {
    // The controller is remembered, so that `OnDestroy` takes the listener off the same one it was
    // added to.
    m_Inventory = Handle<InventoryController>(InventoryController::Instance());
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.AddChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&InventoryScreen::OnChanged_InventoryState>(this));
    // The listener reports only later changes, so the present state is applied once by hand;
    // without a controller this closes the window.
    OnChanged_InventoryState();
}

void InventoryScreen::OnDestroy() {
    // Null when the controller is already gone, and then there is no listener left to remove.
    // Otherwise the listener is bound again from the same method and object as in `Start`, which
    // is how it is found.
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.RemoveChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&InventoryScreen::OnChanged_InventoryState>(this));
    m_Inventory.Reset();
}

void InventoryScreen::OnChanged_InventoryState() {
    const InventoryController* inventory = m_Inventory.Get();
    // Open means any state but closed, so the inventory window also shows beside a station's
    // screen.
    const bool open = inventory && !inventory->IsClosed();
    if (m_Window) m_Window->SetActive(open);
    // The title is switched on again at each change to an open state, but never off here, so code
    // that hides it for one state need not restore it.
    if (SceneObject* title = m_Title.Get(); title && open) title->SetActive(true);
}

}  // namespace cw
