/*
 * Builds the loot window from widgets, moves its contents on request and shows or hides it with
 * the inventory's state. The button and the `takeall` command both end in TakeAllLoot, which looks
 * up the two containers by name through the inventory controller on each call, so neither holds a
 * pointer to them. BuildLootScreen wires the handles between window, container and opener;
 * LootWindow then reads the controller's state afresh at every change. The interface root has to
 * exist before the build.
 */
#include "content/gathering/LootScreen.h"

#include <string>

#include "content/ui/InventoryScreen.h"
#include "content/ui/SlotGrid.h"
#include "content/ui/WidgetParts.h"
#include "engine/input/CommandRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/stations/LootContainerOpener.h"

namespace cw {

using namespace widgets;

namespace {
constexpr float kCell = 64, kGap = 6, kPad = 20, kTitleHeight = 44;
constexpr float kButtonHeight = 30;
constexpr int kColumns = 2, kRows = 4;
}  // namespace

void BuildLootScreen(Scene& scene) {
    SceneObject* root = nullptr;
    // The loop does not stop at the first match: with several roots named "GUI" the last one gets
    // the window.
    for (SceneObject* o : scene.Roots())
        if (o->Name() == "GUI") root = o;
    if (!root) return;

    // Two columns of 64 with one gap of 6 make the grid 134 wide, four rows with three gaps 274
    // high; with padding, title and button the window comes to 174 by 374.
    const Vector2 grid{kColumns * kCell + (kColumns - 1) * kGap, kRows * kCell + (kRows - 1) * kGap};
    const Vector2 size{grid.x + 2 * kPad, kTitleHeight + grid.y + kPad + kButtonHeight + kGap};
    SceneObject& window = Child(*root, kLootWindowName);
    // Left of the inventory window, which is centred and about 620 units wide.
    Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, size, {-322, 50});
    Paint(window, kPanelColor, true);
    window.AddComponent<CanvasGroup>();
    SceneObject& title = Child(window, "Loot Title");
    Place(title, {0, 1}, {1, 1}, {0.5f, 1}, {-2 * kPad, kTitleHeight}, {0, 0});
    Label(title, "Loot", 22, Text::Alignment::MiddleLeft).SetFontStyle(Text::FontStyle::Bold);

    SceneObject& panel = Child(window, kLootContainerName);
    Place(panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, grid, {0, -kTitleHeight});
    SceneObject& slots = Child(panel, "Slots");
    slots.AddComponent<RectTransform>().Stretch();
    slots.AddComponent<SlotGrid>().m_Columns = kColumns;
    ItemContainer& container = panel.AddComponent<ItemContainer>();
    container._Name = kLootContainerName;
    container.m_SlotTemplate = kInventorySlotTemplate;
    container.m_SlotsParent = Handle<SceneObject>(&slots);
    container.m_Window = Handle<SceneObject>(&window);

    SceneObject& takeAll = Child(window, "Take All Button");
    Place(takeAll, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {grid.x, kButtonHeight}, {0, kPad / 2});
    Paint(takeAll, {0.24f, 0.36f, 0.22f, 0.95f}, true);
    takeAll.AddComponent<Button>().OnClick().AddListener([] { TakeAllLoot(); });
    SceneObject& caption = Child(takeAll, "Label");
    caption.AddComponent<RectTransform>().Stretch();
    Label(caption, "Take All", 15, Text::Alignment::MiddleCenter).SetFontStyle(Text::FontStyle::Bold);

    LootContainerOpener& opener = window.AddComponent<LootContainerOpener>();
    opener.m_ItemContainer = Handle<ItemContainer>(&container);
    // The opener installs itself when it first becomes active; the window then hides.
    LootWindow& shower = root->AddComponent<LootWindow>();
    // The component sits on the root, not on the window it switches off, so hiding the window
    // leaves the component's own object active.
    shower.m_Window = Handle<SceneObject>(&window);
}

bool TakeAllLoot() {
    InventoryController* inventory = InventoryController::Instance();
    if (!inventory || !inventory->State.Is(ET::InventoryState::Loot)) return false;
    ItemContainer* loot = inventory->FindCollection(kLootContainerName);
    ItemContainer* target = inventory->FindCollection(InventoryController::kInventoryName);
    if (!loot || !target) return false;
    // The outcome of the move is not passed on: true means the loot screen was open, not that
    // anything fitted.
    target->AddAllFrom(*loot);
    return true;
}

void AddTakeAllCommand(CommandRegistry& commands) {
    commands.Add("takeall", [](const CommandArgs&) {
        return TakeAllLoot() ? CommandResult::Ok() : CommandResult::Failed("no loot screen is open");
    });
}

void LootWindow::Start() {
    m_Inventory = Handle<InventoryController>(InventoryController::Instance());
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.AddChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&LootWindow::OnChanged_InventoryState>(this));
    // The listener is there for later changes; this first call brings the window in line with the
    // state the controller already has, and hides it when there is no controller.
    OnChanged_InventoryState();
}

void LootWindow::OnChanged_InventoryState() {
    const InventoryController* inventory = m_Inventory.Get();
    if (m_Window) m_Window->SetActive(inventory && inventory->State.Is(ET::InventoryState::Loot));
}

}  // namespace cw
