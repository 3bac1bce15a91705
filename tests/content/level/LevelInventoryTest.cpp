#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/crafting/CraftingScreen.h"
#include "content/debug/DebugFlyCamera.h"
#include "content/gathering/LootScreen.h"
#include "content/items/ItemCatalogue.h"
#include "content/ui/InventoryScreen.h"
#include "content/ui/ItemTooltip.h"
#include "engine/core/Display.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/crafting/QueueElement.h"
#include "game/crafting/RecipeSlot.h"
#include "game/items/DurabilityBar.h"
#include "game/items/Hotbar.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemInspector.h"
#include "game/items/SavableItem.h"
#include "game/items/Slot.h"
#include "game/persistence/ItemListText.h"
#include "game/persistence/PlayerSave.h"
#include "game/stations/ItemPickup.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

// The level as the game loads it (shipped catalogue, input, event system), with a fresh
// in-memory store per test so that no test sees another's save.
class LevelInventory : public EngineFixture {
protected:
    LevelInventory() {
        SetPrefs(KeyValueStore::Open(KeyValueStore::kMemoryPath));
        CatalogueReport report;
        items = LoadItemCatalogue(ShippedItemCataloguePath(), report);
        EXPECT_NE(items, nullptr) << report.ToText();
        Display::SetSize(1280, 720);
        StartEngine();
    }
    ~LevelInventory() override {
        device.reset();
        game.reset();
        engine.reset();
        SetPrefs(nullptr);
        Display::SetSize(1280, 720);
    }

    void StartEngine() {
        GameSetup setup;
        setup.items = items;
        game = InstallGame(*engine, setup);
        ASSERT_TRUE(game->Ok()) << game->Errors();
        input = &game->GetInput();
        events = &game->Events();
        device = std::make_unique<VirtualInputDevice>(*input);
    }
    /// Ends this run as the game does (quit), then starts a new engine with the same store.
    void Restart() {
        engine->RunQuit();
        device.reset();
        game.reset();
        engine.reset();
        engine = std::make_unique<Engine>();
        scene = &engine->CreateScene("test");
        StartEngine();
    }
    void LoadLevel() {
        ASSERT_TRUE(engine->LoadSceneNow(kGameSceneName));
        Frames(2);
        inventory = InventoryController::Instance();
        ASSERT_NE(inventory, nullptr);
    }
    /// Taps `key` and runs the frame that sees it.
    void Tap(KeyCode key) {
        device->TapKey(key);
        Frames(1);
    }
    /// The inventory window (found through its screen: a hidden object is not found by name).
    SceneObject* Window() const {
        InventoryScreen* screen = engine->FindObjectOfType<InventoryScreen>();
        return screen ? screen->m_Window.Get() : nullptr;
    }
    DebugFlyCamera* FlyCamera() const { return engine->FindObjectOfType<DebugFlyCamera>(); }
    /// Where the player's view points: the world camera's rotation.
    Quaternion LookRotation() const { return GameController::WorldCamera()->GetTransform().Rotation(); }
    int Id(const char* name) const {
        ItemDataPtr data;
        return items->FindItemByName(name, data) ? data->Id() : -1;
    }
    ItemHolder& Holder(std::string_view container, size_t i) const {
        return *inventory->FindCollection(container)->Slots().at(i)->ItemHolder();
    }
    Vector2 CentreOf(std::string_view container, size_t i) const {
        return inventory->FindCollection(container)
            ->Slots()
            .at(i)
            ->GameObject()
            .GetComponent<RectTransform>()
            ->ScreenRect()
            .center();
    }
    /// Drags with the mouse, as the game's pointer sees it, from the centre of one slot to the centre of
    /// another.
    void DragBetween(std::string_view fromContainer, size_t from, std::string_view toContainer, size_t to) {
        const Vector2 a = CentreOf(fromContainer, from), b = CentreOf(toContainer, to);
        device->MovePointer(a);
        device->PressMouseButton(0);
        Frames(1);
        device->MovePointer(a + (b - a) * 0.5f);
        Frames(1);
        device->MovePointer(b);
        Frames(1);
        device->ReleaseMouseButton(0);
        Frames(1);
    }
    /// The screen rectangles of the shown `T`s below the object named `parent`.
    template <class T>
    std::vector<Rect> ShownRects(const char* parent) const {
        std::vector<Rect> rects;
        if (SceneObject* object = engine->Find(parent))
            for (T* entry : object->GetComponentsInChildren<T>())
                if (entry->GameObject().ActiveInHierarchy())
                    rects.push_back(entry->GameObject().template GetComponent<RectTransform>()->ScreenRect());
        return rects;
    }
    std::string NameIn(std::string_view container, size_t i) const {
        const SavableItemPtr item = Holder(container, i).CurrentItem();
        return item ? item->ItemData()->Name() : std::string();
    }

    std::shared_ptr<ItemDatabase> items;
    std::unique_ptr<InstalledGame> game;
    Input* input = nullptr;
    std::unique_ptr<VirtualInputDevice> device;
    EventSystem* events = nullptr;
    InventoryController* inventory = nullptr;
};

TEST_F(LevelInventory, LevelBuildsCleanlyAndTheRegistryFindsThePlayerAndItsCamera) {
    LoadLevel();
    for (const LogEntry& entry : log.sink->Entries()) EXPECT_EQ(entry.level, LogLevel::Info) << entry.message;

    SceneObject* player = engine->FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(GameController::LocalPlayer(), player->GetComponent<PlayerEventHandler>());
    SceneObject* eye = player->FindDescendant("World Camera");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(GameController::WorldCamera(), eye->GetComponent<Camera>());
    EXPECT_EQ(Camera::Main(), eye->GetComponent<Camera>());
    EXPECT_EQ(GameController::ItemDatabase(), items);
    // The free camera is a debug tool that is off until F4 asks for it.
    EXPECT_EQ(FlyCamera(), nullptr);

    // Every container the controller needs exists with its slots.
    for (auto [name, slots] :
         {std::pair{"Inventory", 24}, {"Hotbar", 6}, {"Head", 1}, {"Torso", 1}, {"Legs", 1}, {"Feet", 1}}) {
        ItemContainer* container = inventory->FindCollection(name);
        ASSERT_NE(container, nullptr) << name;
        EXPECT_EQ(container->Slots().size(), static_cast<size_t>(slots)) << name;
    }
}

// Tidy at 1280 x 720 and the same picture, scaled, at other window sizes: slots inside the
// screen, none overlapping another, the hotbar below the window.
TEST_F(LevelInventory, SlotsLieOnScreenWithoutOverlapAndScaleWithTheWindow) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_TRUE(Window()->ActiveSelf());
    for (auto [w, h] : {std::pair{1280.0f, 720.0f}, {1920.0f, 1080.0f}, {800.0f, 600.0f}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Display::SetSize(w, h);
        Frames(1);
        std::vector<Rect> rects;
        for (const auto& container : inventory->AllCollections())
            for (const auto& slot : container->Slots())
                rects.push_back(slot->GameObject().GetComponent<RectTransform>()->ScreenRect());
        ASSERT_EQ(rects.size(), 34u);
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_GE(rects[i].xMin(), 0);
            EXPECT_GE(rects[i].yMin(), 0);
            EXPECT_LE(rects[i].xMax(), w);
            EXPECT_LE(rects[i].yMax(), h);
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].Overlaps(rects[j])) << i << " " << j;
        }
        const Rect window = Window()->GetComponent<RectTransform>()->ScreenRect();
        const Rect hotbar = engine->Find("Hotbar")->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_GT(window.yMin(), hotbar.yMax());
        EXPECT_NEAR(window.width / w, 622.0f / 1280.0f, 0.1f) << "the window keeps its share of the screen";
    }
}

TEST_F(LevelInventory, TabOrIOpensAndClosesTheScreenAndTheViewStaysStillWhileOpen) {
    LoadLevel();
    Frames(40);  // past the controller's guard time after the start
    ASSERT_TRUE(inventory->IsClosed());
    EXPECT_FALSE(Window()->ActiveSelf());
    SceneObject* bars = engine->Find("Vitals");
    ASSERT_NE(bars, nullptr);
    EXPECT_TRUE(bars->ActiveSelf());

    Tap(KeyCode::Tab);
    EXPECT_TRUE(inventory->State.Is(ET::InventoryState::Normal));
    EXPECT_TRUE(Window()->ActiveSelf());
    EXPECT_FALSE(bars->ActiveSelf()) << "the window covers the vitals bars";
    EXPECT_FALSE(Input::CursorLocked());
    EXPECT_TRUE(Input::CursorVisible());

    // Pointer motion does not turn the view while the screen is open.
    const Quaternion before = LookRotation();
    device->MovePointerBy({80, 40});
    Frames(2);
    EXPECT_EQ(LookRotation(), before);

    Tap(KeyCode::I);  // within the guard time: refused, still open
    EXPECT_TRUE(Window()->ActiveSelf());
    Frames(40);
    Tap(KeyCode::I);
    EXPECT_TRUE(inventory->IsClosed());
    EXPECT_FALSE(Window()->ActiveSelf());
    EXPECT_TRUE(Input::CursorLocked()) << "the pointer goes back to the view";
    EXPECT_TRUE(bars->ActiveSelf()) << "the vitals bars come back";
    device->MovePointerBy({80, 40});
    Frames(2);
    EXPECT_NE(LookRotation(), before);
}

TEST_F(LevelInventory, AFirstStartHandsOutTheStartupItemsShownInTheirSlots) {
    LoadLevel();
    EXPECT_EQ(inventory->GetItemCount("Wood"), 20);
    EXPECT_EQ(inventory->GetItemCount("Stone"), 14);
    EXPECT_EQ(inventory->GetItemCount("Arrow"), 12);
    EXPECT_EQ(inventory->GetItemCount("Jacket"), 1);
    EXPECT_EQ(NameIn("Hotbar", 0), "Stone Axe");
    EXPECT_EQ(NameIn("Hotbar", 1), "Torch");

    // The slot shows the catalogue's tile, the count and the wear.
    Slot& wood = *inventory->FindCollection("Inventory")->Slots().at(0);
    ASSERT_TRUE(wood.m_ItemIcon && wood.m_IconLetter && wood.m_StackDisplayer && wood.m_DurabilityBar);
    EXPECT_EQ(wood.m_ItemIcon->GetColor(), Holder("Inventory", 0).CurrentItem()->ItemData()->Icon().m_Color);
    EXPECT_TRUE(wood.m_ItemIcon->Enabled());
    EXPECT_EQ(wood.m_IconLetter->GetText(), "W");
    EXPECT_EQ(wood.m_StackDisplayer->GetText(), "20");
    EXPECT_FALSE(wood.m_DurabilityBar->Active());
    Slot& axe = *inventory->FindCollection("Hotbar")->Slots().at(0);
    EXPECT_TRUE(axe.m_DurabilityBar->Active());
    EXPECT_TRUE(axe.m_DurabilityBar->m_Background->ActiveInHierarchy());
    EXPECT_FALSE(axe.m_StackDisplayer->Enabled()) << "a single item shows no count";
    Slot& empty = *inventory->FindCollection("Inventory")->Slots().at(10);
    EXPECT_FALSE(empty.m_ItemIcon->Enabled());
}

// The slots are real widgets: the pointer drags items between them, and the equipment
// places take clothing only.
TEST_F(LevelInventory, ThePointerDragsItemsBetweenSlotsAndOntoTheBody) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_TRUE(Window()->ActiveSelf());
    DragBetween("Inventory", 0, "Inventory", 9);
    EXPECT_EQ(NameIn("Inventory", 0), "");
    EXPECT_EQ(NameIn("Inventory", 9), "Wood");
    DragBetween("Inventory", 9, "Head", 0);
    EXPECT_EQ(NameIn("Head", 0), "") << "wood is no hat";
    EXPECT_EQ(NameIn("Inventory", 9), "Wood");
    DragBetween("Inventory", 3, "Torso", 0);
    EXPECT_EQ(NameIn("Torso", 0), "Jacket");
    DragBetween("Hotbar", 1, "Inventory", 23);
    EXPECT_EQ(NameIn("Inventory", 23), "Torch");
    EXPECT_EQ(inventory->GetItemCount("Wood"), 20);
}

TEST_F(LevelInventory, ControlDragSplitsAStackAndShiftClickQuickMovesItWithoutAWarning) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_EQ(NameIn("Inventory", 0), "Wood");
    ASSERT_EQ(NameIn("Inventory", 9), "");
    const int32_t stack = Holder("Inventory", 0).CurrentItem()->CurrentInStack();
    ASSERT_GE(stack, 2);
    log.Clear();

    device->PressKey(KeyCode::LeftControl);
    DragBetween("Inventory", 0, "Inventory", 9);
    device->ReleaseKey(KeyCode::LeftControl);
    ASSERT_EQ(NameIn("Inventory", 9), "Wood") << "the split half lands where it was dropped";
    EXPECT_EQ(Holder("Inventory", 9).CurrentItem()->CurrentInStack(), stack / 2);
    EXPECT_EQ(Holder("Inventory", 0).CurrentItem()->CurrentInStack(), stack - stack / 2);

    // Shift-click: the stack goes to the hotbar (there is no loot panel in this level).
    const int32_t inHotbar = inventory->FindCollection("Hotbar")->GetItemCount("Wood");
    device->PressKey(KeyCode::LeftShift);
    device->MovePointer(CentreOf("Inventory", 9));
    device->PressMouseButton(0);
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(1);
    device->ReleaseKey(KeyCode::LeftShift);
    EXPECT_EQ(NameIn("Inventory", 9), "");
    EXPECT_EQ(inventory->FindCollection("Hotbar")->GetItemCount("Wood"), inHotbar + stack / 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u)
        << (log.Entries().empty() ? "" : log.Entries().front().message);
}

// Dropped outside the window, an item is thrown into the world: it shows its model and comes
// to rest on the ground, where it can be found again.
TEST_F(LevelInventory, AThrownItemShowsItsModelAndLandsOnTheGround) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_EQ(NameIn("Inventory", 0), "Wood");
    const int32_t wood = inventory->GetItemCount("Wood");
    const int32_t stack = Holder("Inventory", 0).CurrentItem()->CurrentInStack();
    const Vector2 from = CentreOf("Inventory", 0), outside{60, 360};
    device->MovePointer(from);
    device->PressMouseButton(0);
    Frames(1);
    device->MovePointer((from + outside) * 0.5f);
    Frames(1);
    device->MovePointer(outside);
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(1);
    EXPECT_EQ(inventory->GetItemCount("Wood"), wood - stack) << "the stack left the inventory";

    ItemPickup* thrown = nullptr;
    for (ItemPickup* pickup : engine->FindObjectsOfType<ItemPickup>())
        if (pickup->GameObject().Name().find("Wood Pickup") != std::string::npos) thrown = pickup;
    ASSERT_NE(thrown, nullptr) << "the thrown wood is in the world";
    SceneObject& object = thrown->GameObject();
    EXPECT_FALSE(object.GetComponentsInChildren<MeshRenderer>().empty()) << "it is visible";
    Frames(180, 1.0f / 30);  // six seconds: flown, fallen and at rest
    const Vector3 at = object.GetTransform().Position();
    const float ground = Terrain::ActiveTerrain()->SampleWorldHeight(at);
    EXPECT_NEAR(at.y, ground, 0.5f) << "it lies on the ground";
    EXPECT_LT(object.GetComponent<Rigidbody>()->Velocity().Magnitude(), 0.1f);
}

TEST_F(LevelInventory, HoveringASlotShowsTheItemsNameDescriptionAndProperties) {
    LoadLevel();
    Frames(40);
    ItemTooltip* tooltip = engine->FindObjectOfType<ItemTooltip>();
    ASSERT_NE(tooltip, nullptr);
    SceneObject& panel = *tooltip->m_Panel;
    EXPECT_FALSE(panel.ActiveSelf());

    device->MovePointer(CentreOf("Hotbar", 1));  // the torch, in the always visible hotbar
    Frames(1);
    ASSERT_TRUE(panel.ActiveSelf());
    ASSERT_EQ(NameIn("Hotbar", 1), "Torch");
    EXPECT_EQ(tooltip->m_Title->GetText(), "Torch");
    const std::string body = tooltip->m_Body->GetText();
    const SavableItemPtr torch = Holder("Hotbar", 1).CurrentItem();
    EXPECT_NE(body.find(torch->GetDescription(0).substr(0, 20)), std::string::npos) << body;
    EXPECT_NE(body.find("Fuel Time: "), std::string::npos) << body;
    EXPECT_NE(body.find("Tools"), std::string::npos) << body;
    // Beside the slot, inside the screen.
    const Rect shown = panel.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GE(shown.xMin(), 0);
    EXPECT_LE(shown.xMax(), Display::Width());
    EXPECT_GE(shown.yMin(), 0);
    EXPECT_LE(shown.yMax(), Display::Height());
    EXPECT_FALSE(shown.Contains(CentreOf("Hotbar", 1))) << "it does not cover the slot";

    device->MovePointer({640, 400});  // over no slot
    Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());
    device->MovePointer(CentreOf("Hotbar", 5));  // an empty slot
    Frames(1);
    EXPECT_FALSE(panel.ActiveSelf());
}

// The tooltip of a station's slot is drawn over the station's window and the inventory window,
// which are made after it.
TEST_F(LevelInventory, TheTooltipOfAStationsSlotIsDrawnOverTheStationsWindow) {
    LoadLevel();
    Frames(40);
    ASSERT_TRUE(game->Commands().RunLine("give \"Raw Meat\" 1").ok);
    ASSERT_TRUE(game->Commands().RunLine("approach Campfire").ok);
    Frames(40);
    ASSERT_TRUE(GameController::LocalPlayer()->InteractOnce.Try());
    Frames(2);
    ASSERT_TRUE(game->Commands().RunLine("put input \"Raw Meat\" 1").ok);
    Frames(2);
    SceneObject* station = engine->Find("Campfire Window");
    ASSERT_NE(station, nullptr);
    SceneObject* input = station->FindDescendant("Input");
    ASSERT_NE(input, nullptr);
    Slot* slot = input->GetComponentInChildren<Slot>();
    ASSERT_TRUE(slot && slot->HasItem());
    ItemTooltip* tooltip = engine->FindObjectOfType<ItemTooltip>();
    ASSERT_NE(tooltip, nullptr);
    device->MovePointer(slot->GameObject().GetComponent<RectTransform>()->ScreenRect().center());
    Frames(2);
    SceneObject& panel = *tooltip->m_Panel;
    ASSERT_TRUE(panel.ActiveSelf());
    // Drawn in the order of the hierarchy: the tooltip after every other child of its canvas.
    const Transform* canvas = panel.GetTransform().Parent();
    ASSERT_NE(canvas, nullptr);
    for (const Transform* other : {&station->GetTransform(), &Window()->GetTransform()}) {
        const Transform* top = other;
        while (top && top->Parent() != canvas) top = top->Parent();
        ASSERT_NE(top, nullptr) << other->GameObject().Name();
        EXPECT_GT(panel.GetTransform().GetSiblingIndex(), top->GetSiblingIndex()) << top->GameObject().Name();
    }
}

TEST(ItemTooltipText, SaysDescriptionsOncePropertiesAndTheStack) {
    CatalogueReport report;
    const auto db =
        ParseItemCatalogue(R"({"categories": [{"name": "Food", "items": [{"name": "Pie", "stackSize": 5,
        "properties": [{"name": "Health Change", "type": "RandomInt", "value": {"min": 2, "max": 6}},
                       {"name": "Fuel Time", "type": "Float", "value": 3}, {"name": "Can Consume", "type": "Bool", "value": true}],
        "descriptions": ["A pie that is baked from the finest berries of the whole forest, and more.", "Fuel Time: {1}"]}]}]})",
                           report);
    ASSERT_NE(db, nullptr) << report.ToText();
    ItemDataPtr pie;
    ASSERT_TRUE(db->FindItemByName("Pie", pie));
    EXPECT_EQ(ItemTooltip::Describe(SavableItem(pie, 3)),
              "A pie that is baked from the finest berries of\nthe whole forest, and more.\nFuel Time: 3\n\n"
              "Stack: 3 / 5\nHealth Change: 2 - 6\nFood");
}

TEST_F(LevelInventory, ASavedInventoryIsRestoredInsteadOfTheStartupItems) {
    // Slot 3 holds a worn pickaxe, the hotbar a bow, the head a hat.
    const std::string pick = std::to_string(Id("Stone Pickaxe")), bow = std::to_string(Id("Bow")),
                      hat = std::to_string(Id("Hat"));
    Prefs().SetString("ITEM", "-1,-1,-1," + pick + ",|-1,-1,-1,1,|-1,-1,-1,40,");
    Prefs().SetString("HOTBAR", bow + ",|1,|-1,");
    Prefs().SetString("EQUIP", hat + ",-1,-1,-1,|1,-1,-1,-1,|-1,-1,-1,-1,");
    LoadLevel();
    EXPECT_EQ(inventory->GetItemCount("Wood"), 0);
    EXPECT_EQ(NameIn("Hotbar", 1), "");
    EXPECT_EQ(NameIn("Inventory", 3), "Stone Pickaxe");
    EXPECT_FLOAT_EQ(Holder("Inventory", 3).CurrentItem()->GetPropertyValue("Durability")->Float().Current(),
                    40);
    EXPECT_EQ(NameIn("Hotbar", 0), "Bow");
    EXPECT_EQ(NameIn("Head", 0), "Hat");
}

TEST_F(LevelInventory, AnUnreadableSavedInventoryGivesTheStartupItemsAndSaysSo) {
    Prefs().SetString("ITEM", "garbage");
    ScopedLogCapture log;
    LoadLevel();
    EXPECT_EQ(inventory->GetItemCount("Wood"), 20);
    EXPECT_EQ(NameIn("Hotbar", 0), "Stone Axe");
    int said = 0;
    for (const auto& entry : log.Entries())
        said += entry.message == ItemListText::UnreadableText("Inventory");
    EXPECT_EQ(said, 1);
}

// A stack carried by the pointer is in no holder: neither the periodic save nor the save on
// quit (window closed, a script's quit, --seconds: all end in the engine's quit) may write
// the inventory without it.
TEST_F(LevelInventory, AStackDraggedWhileTheGameSavesOrQuitsIsNotLost) {
    LoadLevel();
    engine->StepSeconds(5.2f,
                        0.2f);  // the first periodic save: the wood in slot 0 (big steps: nothing moves)
    const std::string beforeDrag = Prefs().GetString("ITEM");
    ASSERT_EQ(beforeDrag, GetItemDataText(*inventory));
    Tap(KeyCode::Tab);
    const Vector2 a = CentreOf("Inventory", 0), b = CentreOf("Inventory", 1);
    auto beginDrag = [&] {
        device->MovePointer(a);
        device->PressMouseButton(0);
        Frames(1);
        device->MovePointer(a + (b - a) * 0.5f);
        Frames(1);
        ASSERT_TRUE(inventory->IsDraggingItem());
        ASSERT_EQ(NameIn("Inventory", 0), "") << "the stack is carried";
    };
    beginDrag();
    engine->StepSeconds(6.0f, 0.2f);  // a periodic save falls due while the button is held
    EXPECT_EQ(Prefs().GetString("ITEM"), beforeDrag) << "the save waits for the drag to end";
    device->MovePointer(a);  // and the drag ends where it began
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(2);
    ASSERT_EQ(NameIn("Inventory", 0), "Wood");
    EXPECT_EQ(Prefs().GetString("ITEM"), GetItemDataText(*inventory)) << "and then writes";

    beginDrag();
    Restart();  // quits in the middle of the drag
    LoadLevel();
    EXPECT_EQ(inventory->GetItemCount("Wood"), 20);
    EXPECT_EQ(NameIn("Inventory", 0), "Wood");
}

TEST_F(LevelInventory, ASavedStoneOnTheHeadComesBackInTheInventory) {
    const std::string stone = std::to_string(Id("Stone")), hat = std::to_string(Id("Hat"));
    Prefs().SetString("ITEM", "-1,|-1,|-1,");
    Prefs().SetString("EQUIP", stone + ",-1,-1,-1,|3,-1,-1,-1,|-1,-1,-1,-1,");
    LoadLevel();
    EXPECT_EQ(NameIn("Head", 0), "");
    EXPECT_EQ(inventory->GetItemCount("Stone"), 3);
    // Saved again, the equipment no longer holds it.
    engine->RunQuit();
    EXPECT_EQ(Prefs().GetString("EQUIP").substr(0, 3), "-1,");
}

TEST_F(LevelInventory, MovedItemsStayWhereTheyWereLeftAcrossARestart) {
    LoadLevel();
    // What a drag does: the wood goes from slot 0 to slot 9, the jacket onto the torso.
    ItemHolder& from = Holder("Inventory", 0);
    Holder("Inventory", 9).SetItem(from.CurrentItem());
    from.SetItem(nullptr);
    ItemHolder& jacket = Holder("Inventory", 3);
    Holder("Torso", 0).SetItem(jacket.CurrentItem());
    jacket.SetItem(nullptr);

    engine->StepSeconds(5.1f, kFrame);
    EXPECT_EQ(Prefs().GetString("ITEM"), GetItemDataText(*inventory)) << "written every 5 seconds";

    // A change after the last periodic save is written when the game quits.
    Holder("Inventory", 1).SetItem(nullptr);
    const std::string atQuit = GetItemDataText(*inventory);
    Restart();
    EXPECT_EQ(Prefs().GetString("ITEM"), atQuit);

    LoadLevel();
    EXPECT_EQ(NameIn("Inventory", 0), "");
    EXPECT_EQ(NameIn("Inventory", 1), "");
    EXPECT_EQ(NameIn("Inventory", 9), "Wood");
    EXPECT_EQ(Holder("Inventory", 9).CurrentItem()->CurrentInStack(), 20);
    EXPECT_EQ(NameIn("Torso", 0), "Jacket");
    EXPECT_EQ(NameIn("Hotbar", 0), "Stone Axe");
    EXPECT_EQ(inventory->GetItemCount("Arrow"), 12);
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// F4 lends the world camera to the free camera and takes it back; meanwhile the body
// stands still whatever is pressed.
TEST_F(LevelInventory, TheFreeCameraFliesOnF4AndGivesTheViewBack) {
    LoadLevel();
    Frames(30);
    SceneObject* player = engine->FindWithTag("Player");
    Transform& eye = GameController::WorldCamera()->GetTransform();
    const Vector3 feet = player->GetTransform().Position();
    const Vector3 eyeLocal = eye.LocalPosition(), eyeAt = eye.Position();
    Tap(KeyCode::F4);
    ASSERT_NE(FlyCamera(), nullptr);
    EXPECT_TRUE(FlyCamera()->IsActiveAndEnabled());
    device->PressKey(KeyCode::W);
    Frames(30);
    device->ReleaseKey(KeyCode::W);
    EXPECT_LT(Vector3::Distance(player->GetTransform().Position(), feet), 0.05f) << "the body stays";
    EXPECT_GT(Vector3::Distance(eye.Position(), eyeAt), 3) << "the camera flew";

    Tap(KeyCode::F4);
    EXPECT_FALSE(FlyCamera()->IsActiveAndEnabled());
    EXPECT_TRUE(Approximately(eye.LocalPosition(), eyeLocal, 1e-4f));
    device->PressKey(KeyCode::W);
    Frames(30);
    EXPECT_GT(Vector3::Distance(player->GetTransform().Position(), feet), 1) << "the body walks again";
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// Quit, start again: the items, the selected hotbar slot, the vitals and where the player
// stood come back; a player saved dead starts a new game instead.
TEST_F(LevelInventory, ThePlayerComesBackAsLeftAndASaveOfADeadPlayerStartsAfresh) {
    LoadLevel();
    Frames(60);  // standing on the ground
    PlayerEventHandler* player = GameController::LocalPlayer();
    Hotbar* hotbar = engine->FindObjectOfType<Hotbar>();
    ASSERT_TRUE(player && hotbar);
    hotbar->TrySelectSlot(2);
    Holder("Inventory", 0).SetItem(nullptr);
    player->Health.Set(64);
    player->Hunger.Set(42);
    player->Thirst.Set(33);
    player->Stamina.Set(70);
    const Vector3 at = player->GetTransform().Position();
    const std::string items = GetItemDataText(*inventory), hotbarText = GetHotbarDataText(*inventory);
    Restart();
    EXPECT_FLOAT_EQ(Prefs().GetFloat("HEALTH"), 0.64f);

    LoadLevel();
    player = GameController::LocalPlayer();
    EXPECT_EQ(GetItemDataText(*inventory), items);
    EXPECT_EQ(GetHotbarDataText(*inventory), hotbarText);
    EXPECT_EQ(engine->FindObjectOfType<Hotbar>()->GetSelectedItemIndex(), 2);
    EXPECT_NEAR(player->Health.Get(), 64, 0.5f);
    EXPECT_NEAR(player->Hunger.Get(), 42, 0.5f);
    EXPECT_NEAR(player->Thirst.Get(), 33, 0.5f);
    EXPECT_NEAR(player->Stamina.Get(), 70, 2);
    EXPECT_LT(Vector3::Distance(player->GetTransform().Position(), at), 0.2f);

    Prefs().SetFloat("HEALTH", 0);
    Restart();
    Prefs().SetFloat("HEALTH", 0);  // as if the quit's save had happened at death
    LoadLevel();
    player = GameController::LocalPlayer();
    EXPECT_FLOAT_EQ(player->Health.Get(), 100);
    EXPECT_EQ(inventory->GetItemCount("Wood"), 20) << "the start items of a new game";
    EXPECT_EQ(NameIn("Hotbar", 2), "Cooked Meat");
    EXPECT_EQ(engine->FindObjectOfType<Hotbar>()->GetSelectedItemIndex(), 0);
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// Tapping the meat in the hotbar with the inventory open shows it in the inspector; eating
// raises hunger, and the vitals keep it at 100 at most.
TEST_F(LevelInventory, EatingFromTheInspectorRaisesHungerButNotAbove100) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_EQ(NameIn("Hotbar", 2), "Cooked Meat");
    ItemInspector* inspector = engine->FindObjectOfType<ItemInspector>(true);
    ASSERT_NE(inspector, nullptr);
    device->MovePointer(CentreOf("Hotbar", 2));
    device->PressMouseButton(0);
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(2);
    ASSERT_TRUE(inspector->m_Window->ActiveSelf());
    EXPECT_EQ(inspector->m_ItemName->GetText(), "Cooked Meat");

    PlayerEventHandler* player = GameController::LocalPlayer();
    player->Hunger.Set(95);
    const float before = player->Hunger.Get();
    device->MovePointer(
        inspector->m_ConsumeButton->GameObject().GetComponent<RectTransform>()->ScreenRect().center());
    device->PressMouseButton(0);
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(2);
    EXPECT_EQ(Holder("Hotbar", 2).CurrentItem()->CurrentInStack(), 4);
    EXPECT_GT(player->Hunger.Get(), before - 1);
    EXPECT_LE(player->Hunger.Get(), 100);
    EXPECT_GT(player->Hunger.Get(), 99.5f) << "the meat gives more than 5: full, less a frame of hunger";
}

// A click as a hand makes it, the button held for a few frames: the inspector stays open under
// it and the meat is eaten (the pressed button takes the selection from the slot).
TEST_F(LevelInventory, TheInspectorsUseButtonWorksWhenTheClickIsHeld) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_EQ(NameIn("Hotbar", 2), "Cooked Meat");
    ItemInspector* inspector = engine->FindObjectOfType<ItemInspector>(true);
    ASSERT_NE(inspector, nullptr);
    for (int held : {1, 6, 12}) {
        SCOPED_TRACE(held);
        Frames(200);  // past the pause between two meals
        const int before = Holder("Hotbar", 2).CurrentItem()->CurrentInStack();
        device->MovePointer(CentreOf("Hotbar", 2));
        device->PressMouseButton(0);
        Frames(held);
        device->ReleaseMouseButton(0);
        Frames(2);
        ASSERT_TRUE(inspector->m_Window->ActiveSelf());
        device->MovePointer(
            inspector->m_ConsumeButton->GameObject().GetComponent<RectTransform>()->ScreenRect().center());
        device->PressMouseButton(0);
        Frames(held);
        EXPECT_TRUE(inspector->m_Window->ActiveSelf()) << "the panel closed under the pressed button";
        device->ReleaseMouseButton(0);
        Frames(2);
        EXPECT_EQ(Holder("Hotbar", 2).CurrentItem()->CurrentInStack(), before - 1);
    }
}

// The hotbar slot selected when the game quit is selected again at the next start, and its
// frame marks it (the frame was hidden after the save had placed it).
TEST_F(LevelInventory, TheSelectedHotbarSlotIsFramedAgainAfterARestart) {
    LoadLevel();
    Frames(40);
    ASSERT_TRUE(game->Commands().RunLine("equip \"Cooked Meat\"").ok);
    Frames(2);
    Restart();
    LoadLevel();
    Frames(10);
    Hotbar* hotbar = engine->FindObjectOfType<Hotbar>();
    ASSERT_NE(hotbar, nullptr);
    EXPECT_EQ(hotbar->GetSelectedItemIndex(), 2);
    // The hotbar's frame, beside its slots (each slot has a frame of its own).
    const Transform& slots = hotbar->m_HotbarContainer->Slots().at(0)->GetTransform();
    ASSERT_NE(slots.Parent(), nullptr);
    const Transform* found = slots.Parent()->Find(Hotbar::kFrameName);
    ASSERT_NE(found, nullptr);
    const SceneObject* frame = &found->GameObject();
    EXPECT_TRUE(frame->ActiveInHierarchy());
    const Vector2 centre = frame->GetComponent<RectTransform>()->ScreenRect().center();
    EXPECT_LT((centre - CentreOf("Hotbar", 2)).Magnitude(), 5.0f)
        << centre.x << "," << centre.y << " vs " << CentreOf("Hotbar", 2).x << "," << CentreOf("Hotbar", 2).y;
}

// The crafting panel's recipe list and the queue beside it are grids too: each entry in a cell of
// its own, none stacked on another.
TEST_F(LevelInventory, TheRecipeListAndTheCraftingQueueLayTheirEntriesSideBySide) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    SceneObject* button = Window()->FindDescendant(kCraftingButtonName);
    ASSERT_NE(button, nullptr);
    device->MovePointer(button->GetComponent<RectTransform>()->ScreenRect().center());
    device->PressMouseButton(0);
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(2);
    ASSERT_TRUE(game->Commands().RunLine("craft Campfire 1").ok);
    ASSERT_TRUE(game->Commands().RunLine("craft Stick 2").ok);
    Frames(2);

    for (auto [name, rects, least] :
         {std::tuple{kCraftingPanelName, ShownRects<RecipeSlot>(kCraftingPanelName), 8u},
          {kCraftingQueueName, ShownRects<QueueElement>(kCraftingQueueName), 2u}}) {
        SCOPED_TRACE(name);
        EXPECT_GE(rects.size(), least);
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(rects[i].Overlaps(rects[j])) << i << " " << j;
    }
}

// The window's close button and the crafting button beside it can each be clicked.
TEST_F(LevelInventory, TheCloseButtonIsNotCoveredByTheCraftingButton) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    SceneObject* close = Window()->FindDescendant("Close Button");
    SceneObject* crafting = Window()->FindDescendant(kCraftingButtonName);
    ASSERT_TRUE(close && crafting);
    const Rect closeRect = close->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FALSE(closeRect.Overlaps(crafting->GetComponent<RectTransform>()->ScreenRect()));
    Frames(40);  // past the guard between two changes
    device->MovePointer(closeRect.center());
    device->PressMouseButton(0);
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(3);
    EXPECT_TRUE(inventory->IsClosed());
}

// At a chest the loot panel takes the crafting panel's place: the crafting button and panel stay
// away there and come back with the plain inventory.
TEST_F(LevelInventory, TheCraftingButtonAndPanelStayAwayWhileLooting) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    SceneObject* button = Window()->FindDescendant(kCraftingButtonName);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    device->MovePointer(button->GetComponent<RectTransform>()->ScreenRect().center());
    device->PressMouseButton(0);
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_TRUE(inventory->IsClosed());

    Frames(40);
    ASSERT_TRUE(game->Commands().RunLine("approach Chest").ok);
    Frames(2);
    ASSERT_TRUE(GameController::LocalPlayer()->InteractOnce.Try());
    Frames(2);
    ASSERT_TRUE(inventory->State.Is(ET::InventoryState::Loot));
    EXPECT_FALSE(button->ActiveInHierarchy());
    EXPECT_EQ(engine->Find(kCraftingPanelName), nullptr) << "the crafting panel shows";

    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_TRUE(inventory->IsClosed());
    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_TRUE(inventory->State.Is(ET::InventoryState::Normal));
    EXPECT_TRUE(button->ActiveInHierarchy());
}

// The window steps aside for the crafting panel and would push the item inspector off the
// screen: it waits while the panel shows and opens again for a tapped slot once it is closed.
TEST_F(LevelInventory, TheItemInspectorWaitsWhileTheCraftingPanelShows) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    ItemInspector* inspector = engine->FindObjectOfType<ItemInspector>(true);
    SceneObject* button = Window()->FindDescendant(kCraftingButtonName);
    ASSERT_TRUE(inspector && button);
    auto click = [this](Vector2 at) {
        device->MovePointer(at);
        device->PressMouseButton(0);
        Frames(1);
        device->ReleaseMouseButton(0);
        Frames(2);
    };
    // The button moves with the window, which steps aside for the crafting panel.
    auto crafting = [button] { return button->GetComponent<RectTransform>()->ScreenRect().center(); };
    click(CentreOf("Hotbar", 2));
    ASSERT_TRUE(inspector->m_Window->ActiveSelf());
    click(crafting());
    ASSERT_NE(engine->Find(kCraftingPanelName), nullptr) << "the crafting panel shows";
    EXPECT_FALSE(inspector->m_Window->ActiveSelf());
    click(CentreOf("Hotbar", 2));
    EXPECT_FALSE(inspector->m_Window->ActiveSelf());
    click(crafting());
    ASSERT_EQ(engine->Find(kCraftingPanelName), nullptr);
    click(CentreOf("Inventory", 0));
    EXPECT_TRUE(inspector->m_Window->ActiveSelf());
}

// A chest opened after the inventory was opened and closed with its key still shows the
// window's title.
TEST_F(LevelInventory, TheWindowKeepsItsTitleAtAChestAfterTheInventoryWasClosed) {
    LoadLevel();
    Frames(40);
    Tap(KeyCode::Tab);
    Frames(40);
    Tap(KeyCode::Tab);
    ASSERT_TRUE(inventory->IsClosed());
    Frames(40);
    ASSERT_TRUE(game->Commands().RunLine("approach Chest").ok);
    Frames(2);
    ASSERT_TRUE(GameController::LocalPlayer()->InteractOnce.Try());
    Frames(2);
    ASSERT_TRUE(inventory->State.Is(ET::InventoryState::Loot));
    SceneObject* title = engine->FindObjectOfType<InventoryScreen>()->m_Title.Get();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->ActiveInHierarchy());
}

// The item inspector lies on the screen and clear of the panels beside the inventory window:
// the loot (the well) and a station's panel take the window's left side.
TEST_F(LevelInventory, TheItemInspectorIsNotCoveredByTheLootOrStationPanels) {
    LoadLevel();
    Frames(40);
    ItemInspector* inspector = engine->FindObjectOfType<ItemInspector>(true);
    ASSERT_NE(inspector, nullptr);
    const Rect screen{0, 0, 1280, 720};
    auto inspectWood = [&] {
        Frames(40);  // past the guard between two changes
        device->MovePointer(CentreOf("Inventory", 0));
        device->PressMouseButton(0);
        Frames(1);
        device->ReleaseMouseButton(0);
        Frames(2);
        EXPECT_TRUE(inspector->m_Window->ActiveSelf());
        EXPECT_EQ(inspector->m_ItemName->GetText(), "Wood");
        return inspector->m_Window->GetComponent<RectTransform>()->ScreenRect();
    };
    auto onScreen = [&](const Rect& r) {
        return r.xMin() >= screen.xMin() && r.xMax() <= screen.xMax() && r.yMin() >= screen.yMin() &&
               r.yMax() <= screen.yMax();
    };
    auto shownRect = [&](const char* name) {
        SceneObject* object = engine->Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    };

    for (const char* what : {"Well", "Campfire"}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(game->Commands().RunLine(std::string("approach ") + what).ok);
        Frames(40);
        ASSERT_TRUE(GameController::LocalPlayer()->InteractOnce.Try());
        Frames(2);
        ASSERT_FALSE(inventory->IsClosed());
        const Rect shown = inspectWood();
        EXPECT_TRUE(onScreen(shown));
        const Rect side = shownRect(std::string(what) == "Well" ? kLootWindowName : "Campfire Window");
        EXPECT_FALSE(shown.Overlaps(side));
        Tap(KeyCode::Tab);
        ASSERT_TRUE(inventory->IsClosed());
    }
}

// The inspector's texts do not wrap by themselves: they come broken into lines that fit the panel.
TEST_F(LevelInventory, TheInspectorBreaksALongDescriptionIntoLinesThatFitItsPanel) {
    LoadLevel();
    ASSERT_TRUE(game->Commands().RunLine("give \"Water Bottle\" 1").ok);
    Frames(40);
    Tap(KeyCode::Tab);
    size_t slot = 0;
    while (NameIn("Inventory", slot) != "Water Bottle") ASSERT_LT(++slot, 24u);
    device->MovePointer(CentreOf("Inventory", slot));
    device->PressMouseButton(0);
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(2);
    ItemInspector* inspector = engine->FindObjectOfType<ItemInspector>(true);
    ASSERT_TRUE(inspector && inspector->m_Window->ActiveSelf());
    ASSERT_GT(inspector->m_LineLength, 0u);
    const std::string shown = inspector->m_SecondaryDescription->GetText();
    const std::string described = Holder("Inventory", slot).CurrentItem()->GetDescription(1);
    ASSERT_GT(described.size(), inspector->m_LineLength) << "a description longer than a line";
    std::string joined = shown;
    std::replace(joined.begin(), joined.end(), '\n', ' ');
    EXPECT_EQ(joined, described);
    size_t start = 0;
    for (size_t end = shown.find('\n'); start <= shown.size(); end = shown.find('\n', start)) {
        EXPECT_LE(std::min(end, shown.size()) - start, inspector->m_LineLength) << shown;
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

}  // namespace
}  // namespace cw::test
