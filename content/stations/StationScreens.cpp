/*
 * Builds the furnace, campfire and anvil screens and switches them with the inventory's state.
 * Each screen is a holder that stays active, carrying the logic components, with a window below it
 * that `StationPanel` shows or hides. Inside a window the parts are laid out from the top down
 * with a running `y`, and the finished widgets are then handed to the station's GUI component as
 * handles. The interface root "GUI" has to exist before the screens are built, or none are.
 */
#include "content/stations/StationScreens.h"

#include <string>

#include "content/ui/InventoryScreen.h"
#include "content/ui/SlotGrid.h"
#include "content/ui/WidgetParts.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/stations/AnvilGUI.h"
#include "game/stations/SmeltingStation.h"
#include "game/stations/SmeltingStationGUI.h"

namespace cw {

using namespace widgets;

namespace {

// Three cells, two gaps and the padding on both sides: 192 + 12 + 28 = 232 units.
constexpr float kCell = 64, kGap = 6, kPad = 14, kWidth = 3 * kCell + 2 * kGap + 2 * kPad;
constexpr float kTitle = 40;

// A container named `name` on a new child `objectName` of `parent` at `pos`, `columns` wide.
ItemContainer& Slots(SceneObject& parent, const char* objectName, const std::string& name, int cells,
                     int columns, Vector2 pos, SceneObject& window) {
    SceneObject& panel = Child(parent, objectName);
    // This grid only measures the panel. The one that lays out the slots is added to "Slots" below
    // and must have the same column count, or the cells would not fit the measured area.
    SlotGrid grid;
    grid.m_Columns = columns;
    PlaceTopLeft(panel, grid.SizeFor(cells), pos);
    SceneObject& slots = Child(panel, "Slots");
    slots.AddComponent<RectTransform>().Stretch();
    slots.AddComponent<SlotGrid>().m_Columns = columns;
    ItemContainer& container = panel.AddComponent<ItemContainer>();
    container._Name = name;
    // The template is registered by the inventory interface under this name; the container refers
    // to it by name alone.
    container.m_SlotTemplate = kInventorySlotTemplate;
    container.m_SlotsParent = Handle<SceneObject>(&slots);
    container.m_Window = Handle<SceneObject>(&window);
    return container;
}

SceneObject& Caption(SceneObject& parent, const char* name, const std::string& text, int size, Vector2 pos,
                     Vector2 area) {
    SceneObject& o = Child(parent, name);
    PlaceTopLeft(o, area, pos);
    Label(o, text, size, Text::Alignment::MiddleLeft);
    return o;
}

// Returns the fill, not the dark background, because the fill is what the GUI component drives; it
// starts empty.
Image& Bar(SceneObject& parent, const char* name, Vector2 pos, Vector2 size, const Color& fill) {
    SceneObject& back = Child(parent, name);
    PlaceTopLeft(back, size, pos);
    Paint(back, Color{0.2f, 0.2f, 0.2f, 0.9f});
    SceneObject& bar = Child(back, "Fill");
    bar.AddComponent<RectTransform>().Stretch();
    Image& image = Paint(bar, fill);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Horizontal);
    image.SetFillAmount(0);
    return image;
}

// The screen's always-active holder and its window, which shows in `state`.
SceneObject& Window(SceneObject& root, const std::string& name, ET::InventoryState state, float height,
                    SceneObject*& holder) {
    // The holder is handed back through the reference so that the caller can add its components
    // there. On the window they would be switched off together with it, and nothing would be left
    // to show it again.
    holder = &Child(root, name + " Screen");
    holder->AddComponent<RectTransform>().Stretch();
    SceneObject& window = Child(*holder, name + " Window");
    Place(window, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {kWidth, height}, {24, 50});
    Paint(window, kPanelColor, true);
    window.AddComponent<CanvasGroup>();
    SceneObject& title = Child(window, "Title");
    // Anchored across the window's full width, so the negative width is an inset: 232 - 28 leaves
    // 204 units, 14 free on each side.
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kPad, kTitle}, {0, 0});
    Label(title, name, 20, Text::Alignment::MiddleLeft).SetFontStyle(Text::FontStyle::Bold);
    StationPanel& panel = holder->AddComponent<StationPanel>();
    panel.m_Window = Handle<SceneObject>(&window);
    panel.m_State = state;
    return window;
}

/// The flame beside the progress: shown while the open station burns.
class FlameMark : public Component {
public:
    Handle<SmeltingStationGUI> m_Screen;
    Handle<SceneObject> m_Flame;
    void Update() override {
        if (SceneObject* flame = m_Flame.Get())
            if (SmeltingStationGUI* screen = m_Screen.Get()) {
                // Polled each frame, but the flame is switched only when the value differs from
                // what is shown.
                const bool on = screen->IsBurning.Get();
                if (flame->ActiveSelf() != on) flame->SetActive(on);
            }
    }
};

void SmeltingScreen(SceneObject& root, const std::string& name, SmeltingStationType type,
                    ET::InventoryState state) {
    // 40 + 256 + 18 + 60 + 14 = 388 units. The rows below advance `y` by their own sizes, so a new
    // or taller row needs both places changed.
    const float height = kTitle + 4 * kCell + 3 * kGap + 3 * 20 + kPad;
    SceneObject* holder = nullptr;
    SceneObject& window = Window(root, name, state, height, holder);
    float y = kTitle;
    Caption(window, "Fuel Label", "Fuel", 14, {kPad, y}, {kCell, 18});
    Caption(window, "Input Label", "Input", 14, {kPad + 2 * (kCell + kGap), y}, {kCell, 18});
    y += 20;
    // The object names come from the GUI class and are the same for both smelting screens, while
    // the container names start with the station's name, so "Furnace Fuel" and "Campfire Fuel"
    // stay distinct.
    Slots(window, SmeltingStationGUI::kFuelName, name + " Fuel", 1, 1, {kPad, y}, window);
    Slots(window, SmeltingStationGUI::kInputName, name + " Input", 1, 1, {kPad + 2 * (kCell + kGap), y},
          window);
    SceneObject& flame = Child(window, "Flame");
    // The flame takes the middle of the three columns, between fuel and input: it starts at 14 +
    // 64 + 6 = 84.
    PlaceTopLeft(flame, {kCell, kCell}, {kPad + kCell + kGap, y});
    Label(flame, "~", 40, Text::Alignment::MiddleCenter).SetColor(Color{1, 0.55f, 0.1f, 1});
    y += kCell + kGap;
    Image& bar = Bar(window, "Progress", {kPad, y}, {kWidth - 2 * kPad, 14}, Color{0.95f, 0.6f, 0.15f, 1});
    y += 14 + kGap + 4;
    Caption(window, "Results Label", "Results", 14, {kPad, y}, {kWidth - 2 * kPad, 18});
    y += 20;
    // Six slots in three columns make two rows, starting at `y` = 174.
    ItemContainer& loot = Slots(window, "Results", name + " Results", 6, 3, {kPad, y}, window);

    auto& gui = holder->AddComponent<SmeltingStationGUI>();
    gui.m_Type = type;
    gui.m_LootContainer = Handle<ItemContainer>(&loot);
    gui.m_ProgressBar = Handle<Image>(&bar);
    // Sits on the holder rather than on the flame, since a component on the flame would stop
    // updating once it had switched the flame off.
    auto& mark = holder->AddComponent<FlameMark>();
    mark.m_Screen = Handle<SmeltingStationGUI>(&gui);
    mark.m_Flame = Handle<SceneObject>(&flame);
}

void AnvilScreen(SceneObject& root) {
    // 40 + 20 + 64 + 6 + 14 + 6 + 120 + 34 + 28 = 332 units. The button starts at 276 and ends at
    // 306, which leaves 26 below it.
    const float height = kTitle + 20 + kCell + kGap + 14 + kGap + 120 + 34 + 2 * kPad;
    SceneObject* holder = nullptr;
    SceneObject& window = Window(root, "Anvil", ET::InventoryState::Anvil, height, holder);
    float y = kTitle;
    Caption(window, "Input Label", "Item", 14, {kPad, y}, {kCell, 18});
    Caption(window, "Result Label", "Repaired", 14, {kPad + 2 * (kCell + kGap), y}, {kCell + 20, 18});
    y += 20;
    Slots(window, AnvilGUI::kInputName, "Anvil Input", 1, 1, {kPad, y}, window);
    Slots(window, AnvilGUI::kResultName, "Anvil Result", 1, 1, {kPad + 2 * (kCell + kGap), y}, window);
    y += kCell + kGap;
    Image& bar = Bar(window, "Progress", {kPad, y}, {kWidth - 2 * kPad, 14}, Color{0.55f, 0.75f, 0.95f, 1});
    y += 14 + kGap;
    SceneObject& list = Child(window, "Required Items");
    PlaceTopLeft(list, {kWidth - 2 * kPad, 120}, {kPad, y});
    // Created empty; the text is handed to `AnvilGUI` below as the place for the required items.
    Text& text = Label(list, "", 14, Text::Alignment::UpperLeft);
    y += 120 + kGap;
    SceneObject& button = Child(window, "Repair Button");
    PlaceTopLeft(button, {kWidth - 2 * kPad, 30}, {kPad, y});
    Paint(button, Color{0.3f, 0.45f, 0.3f, 0.95f}, true);
    Button& repair = button.AddComponent<Button>();
    SceneObject& caption = Child(button, "Caption");
    caption.AddComponent<RectTransform>().Stretch();
    Label(caption, "Repair", 16, Text::Alignment::MiddleCenter).SetFontStyle(Text::FontStyle::Bold);

    auto& gui = holder->AddComponent<AnvilGUI>();
    gui.m_RequiredItemsText = Handle<Text>(&text);
    gui.m_ProgressBar = Handle<Image>(&bar);
    gui.m_RepairButton = Handle<Button>(&repair);
}

}  // namespace

// The listener hears only later changes, so the handler is also called once here to bring the
// window in line with the present state. Without an inventory controller no listener is added and
// that call hides the window.
void StationPanel::Start() {
    if (InventoryController* inventory = InventoryController::Instance())
        inventory->State.AddChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&StationPanel::OnChanged_InventoryState>(this));
    OnChanged_InventoryState();
}

void StationPanel::OnChanged_InventoryState() {
    const InventoryController* inventory = InventoryController::Instance();
    // A missing controller counts as a state that does not match, so the window is hidden.
    if (SceneObject* window = m_Window.Get()) window->SetActive(inventory && inventory->State.Is(m_State));
}

void BuildStationScreens(Scene& scene) {
    SceneObject* root = nullptr;
    // The loop does not stop at a match: with several roots named "GUI" the last one is used.
    for (SceneObject* o : scene.Roots())
        if (o->Name() == "GUI") root = o;
    if (!root) return;
    SmeltingScreen(*root, "Furnace", SmeltingStationType::Furnace, ET::InventoryState::Furnace);
    SmeltingScreen(*root, "Campfire", SmeltingStationType::Campfire, ET::InventoryState::Campfire);
    AnvilScreen(*root);
}

}  // namespace cw
