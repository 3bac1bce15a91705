/*
 * Drives the installed game from the outside, through key taps, pointer moves and "click"
 * commands, and checks the title, settings, controls, pause and touch-editing screens together
 * with what they leave in the store. The fixture puts an in-memory store in place first, then
 * builds an engine, the game on it and a virtual device on the game's input; a restart replaces
 * those three and keeps the store. Tests then load the menu or the level, act, run frames so that
 * the action takes effect, and compare pages, item counts and stored keys. The last test reads the
 * start-up item list without an engine.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/building/BuildingMenuScreen.h"
#include "content/debug/DebugConsole.h"
#include "content/items/ItemCatalogue.h"
#include "content/player/TouchControls.h"
#include "content/shell/InstallShell.h"
#include "content/shell/ShellScreens.h"
#include "content/shell/StartupItemsData.h"
#include "content/shell/TouchLayoutEditor.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Display.h"
#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/crafting/Window.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"
#include "game/persistence/LootContainerSave.h"
#include "game/player/InputManager.h"
#include "game/shell/GameInitialisation.h"
#include "game/shell/KeyBindings.h"
#include "game/shell/PauseMenu.h"
#include "game/shell/Settings.h"
#include "game/shell/resetprefs.h"
#include "game/stations/LootObject.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

// The whole game on a small ground, with a fresh in-memory store per test; a restart keeps
// the store, as quitting and starting the executable again would.
class AppShell : public EngineFixture {
protected:
    // The store has to be in place before StartEngine, since the game reads its saved state from
    // it. The catalogue is loaded once and shared by each engine the test builds. The null check
    // is an EXPECT because gtest's ASSERT macros return from the function, which a constructor
    // does not allow.
    AppShell() {
        SetPrefs(KeyValueStore::Open(KeyValueStore::kMemoryPath));
        CatalogueReport report;
        items = LoadItemCatalogue(ShippedItemCataloguePath(), report);
        EXPECT_NE(items, nullptr) << report.ToText();
        StartEngine();
    }
    // Tears down in reverse order of dependence: the device works on the game's input and the game
    // was installed on the engine. The store goes last, so that it is still there while the others
    // are destroyed.
    ~AppShell() override {
        device.reset();
        game.reset();
        engine.reset();
        SetPrefs(nullptr);
    }
    // Reads touch at each call, so a test that wants touch controls sets the flag and calls
    // Restart. A failed ASSERT here returns from this helper alone; the test body carries on.
    void StartEngine() {
        GameSetup setup;
        setup.items = items;
        setup.ground.resolution = 65;
        setup.ground.trees = 20;
        setup.ground.rocks = 4;
        setup.touch = touch;
        game = InstallGame(*engine, setup);
        ASSERT_TRUE(game->Ok()) << game->Errors();
        device = std::make_unique<VirtualInputDevice>(game->GetInput());
    }
    void Restart() {
        // Quitting first lets the game save into the store; without it the new engine would find
        // only what had been written earlier. The new engine holds just an empty scene, so the
        // caller must Load one, and pointers taken before the restart are dead.
        engine->RunQuit();
        device.reset();
        game.reset();
        engine.reset();
        engine = std::make_unique<Engine>();
        scene = &engine->CreateScene("test");
        StartEngine();
    }
    void Load(const char* sceneName) {
        ASSERT_TRUE(engine->LoadSceneNow(sceneName));
        Frames(2);
    }
    // Clicks a button by its label through the command registry and then runs two frames for the
    // click to take effect. The command's own result is returned, so a button that cannot be
    // clicked shows as ok == false. Tests that need to look at the very next frame call RunLine
    // themselves.
    CommandResult Press(const std::string& label) {
        CommandResult result = game->Commands().RunLine("click " + label);
        Frames(2);
        return result;
    }
    // Sums stack sizes, not slots, so 20 Wood counts as 20 however it is split. Inventory and
    // hotbar are searched; equipment is left out.
    int CountOf(const char* name) const {
        int n = 0;
        const InventoryController* inventory = InventoryController::Instance();
        for (const auto* holders : {&inventory->GetInventoryHolders(), &inventory->GetHotbarHolders()})
            for (const ItemHolderPtr& h : *holders)
                if (h->CurrentItem() && h->CurrentItem()->Name() == name)
                    n += h->CurrentItem()->CurrentInStack();
        return n;
    }
    // Gives an empty string when no shell screen is showing, which lets callers compare without a
    // null check.
    std::string Page() const {
        const ShellScreens* screens = ShellScreens::Showing();
        return screens ? screens->Page() : std::string();
    }

    bool touch = false;
    std::shared_ptr<ItemDatabase> items;
    std::unique_ptr<InstalledGame> game;
    std::unique_ptr<VirtualInputDevice> device;
};

TEST_F(AppShell, ResetAndRestartRecreateOnitAndGrantTheStartItemsAgainButARestartAlone) {
    Load(kGameSceneName);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs().GetInt(GameInitialisation::kFirstRunKey, -1), 0);
    EXPECT_EQ(CountOf("Stone Axe"), 1);
    EXPECT_EQ(CountOf("Wood"), 20);
    // Any value other than the 0 of a fresh start would do: finding 1 again after the restart
    // proves that the key was kept and not set up anew.
    Prefs().SetInt(GameInitialisation::kFirstRunKey, 1);  // as the cross-promotion would step it

    Restart();  // saved on quit: nothing is handed out again
    Load(kGameSceneName);
    EXPECT_EQ(CountOf("Stone Axe"), 1);
    EXPECT_EQ(CountOf("Wood"), 20);
    EXPECT_EQ(Prefs().GetInt(GameInitialisation::kFirstRunKey), 1);

    engine->ActiveScene().CreateObject("Reset").AddComponent<resetprefs>().resestspr();
    // The reset empties the whole store, saved inventory included, which is why the next start
    // counts as a first run and hands out the axe and the wood again.
    EXPECT_EQ(Prefs().Count(), 0u);
    device.reset();
    game.reset();
    engine.reset();  // no quit: the reset must not be saved over
    engine = std::make_unique<Engine>();
    scene = &engine->CreateScene("test");
    StartEngine();
    Load(kGameSceneName);
    EXPECT_EQ(Prefs().GetInt(GameInitialisation::kFirstRunKey, -1), 0);
    EXPECT_EQ(CountOf("Stone Axe"), 1);
    EXPECT_EQ(CountOf("Wood"), 20);
}

TEST_F(AppShell, TheTitleOffersContinueOnlyWithASaveAndANewGameAsksFirstAndKeepsTheSettings) {
    Load(kMenuSceneName);
    EXPECT_EQ(Page(), ShellScreens::kTitlePage);
    EXPECT_FALSE(Press("Continue").ok);  // no save yet
    ASSERT_TRUE(Press("New game").ok);   // nothing to lose: no question
    Frames(1);
    ASSERT_EQ(engine->ActiveScene().Name(), kGameSceneName);
    // Leaves 15 of the 20 Wood, a count that tells the continued game from a new one, which would
    // have 20.
    InventoryController::Instance()->RemoveItems("Wood", 5);
    Prefs().SetFloat(Settings::kEffectsVolumeKey, 0.3f);
    // Saves while the engine stays alive, so the menu loaded next finds a save within the same
    // run.
    engine->RunApplicationQuit();  // saved
    ASSERT_TRUE(engine->LoadSceneNow(kMenuSceneName));
    Frames(2);

    // The loading page is drawn before the level is built.
    ASSERT_TRUE(game->Commands().RunLine("click Continue").ok);
    Frames(1);
    EXPECT_EQ(Page(), ShellScreens::kLoadingPage);
    EXPECT_EQ(engine->ActiveScene().Name(), kMenuSceneName);
    Frames(3);
    ASSERT_EQ(engine->ActiveScene().Name(), kGameSceneName);
    EXPECT_EQ(CountOf("Wood"), 15);
    ASSERT_TRUE(engine->LoadSceneNow(kMenuSceneName));
    Frames(2);
    // A save exists by now, so the same button that started the level at once above leads to the
    // confirm page. Cancel is tried first, to see that it returns to the title before the save is
    // given up.
    ASSERT_TRUE(Press("New game").ok);
    EXPECT_EQ(Page(), ShellScreens::kConfirmPage);
    ASSERT_TRUE(Press("Cancel").ok);
    EXPECT_EQ(Page(), ShellScreens::kTitlePage);
    ASSERT_TRUE(Press("New game").ok);
    ASSERT_TRUE(Press("Yes, start anew").ok);
    Frames(1);
    ASSERT_EQ(engine->ActiveScene().Name(), kGameSceneName);
    EXPECT_EQ(CountOf("Wood"), 20);
    // The volume was changed before the new game began, so finding 0.3 shows that starting anew
    // clears the progress and leaves the settings.
    EXPECT_EQ(Prefs().GetFloat(Settings::kEffectsVolumeKey), 0.3f);
}

TEST_F(AppShell, ASettingChangedOnItsPageIsAppliedStoredAndThereAfterARestart) {
    Load(kMenuSceneName);
    ASSERT_TRUE(Press("Settings").ok);
    EXPECT_EQ(Page(), ShellScreens::kSettingsPage);
    ASSERT_TRUE(Press("Effects volume -").ok);
    ASSERT_TRUE(Press("Effects volume -").ok);
    ASSERT_TRUE(Press("Graphics quality +").ok);
    ASSERT_TRUE(Press("Invert look +").ok);
    // Compared with EXPECT_FLOAT_EQ because a volume reached in steps need not be the exact float
    // 0.8.
    EXPECT_FLOAT_EQ(AudioSystem::Current()->EffectsVolume(), 0.8f);
    EXPECT_EQ(Graphics::Quality(), GraphicsQuality::High);
    Restart();
    // Read back from the store after the restart, so these values come from what the page wrote
    // and not from the old engine's memory.
    const GameSettings s = Settings::Load();
    EXPECT_FLOAT_EQ(s.m_EffectsVolume, 0.8f);
    EXPECT_EQ(s.m_Quality, GraphicsQuality::High);
    EXPECT_TRUE(s.m_InvertLook);
    Load(kMenuSceneName);
    ASSERT_TRUE(Press("Settings").ok);
    ASSERT_TRUE(Press("Back").ok);
    EXPECT_EQ(Page(), ShellScreens::kTitlePage);
    // The quality is set through a static call and not on the engine the fixture discards, so it
    // is put back to Medium for tests that run later in the same process.
    Graphics::SetQuality(GraphicsQuality::Medium);
}

TEST_F(AppShell, AKeyReboundOnTheControlsPageMovesTheNamedInputShowsConflictsAndSurvivesARestart) {
    Load(kMenuSceneName);
    ASSERT_TRUE(Press("Settings").ok);
    ASSERT_TRUE(Press("Controls").ok);
    {
        // Every row lies under the page's heading and above its two buttons, on screen.
        SceneObject* page = engine->Find(ShellScreens::kControlsPage);
        ASSERT_NE(page, nullptr);
        const Rect heading = page->FindDescendant("Heading")->GetComponent<RectTransform>()->ScreenRect();
        const Rect reset = engine->Find("Reset to defaults")->GetComponent<RectTransform>()->ScreenRect();
        for (const KeyBindings::Entry& e : KeyBindings::Of(*engine)->Entries()) {
            const Rect key = engine->Find(e.Label() + " Key")->GetComponent<RectTransform>()->ScreenRect();
            // Screen y grows upwards: a row below the heading has its top edge under the heading's
            // bottom edge, and a row above the buttons has its bottom edge over their top. One
            // unit of overlap is allowed for rounding.
            EXPECT_LE(key.yMax(), heading.yMin() + 1) << e.Label() << " touches the heading";
            EXPECT_GE(key.yMin(), reset.yMax() - 1) << e.Label() << " touches the buttons";
            EXPECT_GE(key.yMin(), 0) << e.Label();
        }
    }
    // Clicking a key's button starts the wait for a new key; the next key tapped becomes the
    // binding and ends the wait.
    ASSERT_TRUE(Press("Jump Key").ok);
    ShellScreens* screens = ShellScreens::Showing();
    ASSERT_TRUE(screens && screens->Rebinding());
    device->TapKey(KeyCode::E);  // Interact's key
    Frames(1);
    EXPECT_FALSE(screens->Rebinding());
    const std::shared_ptr<KeyBindings>& bindings = KeyBindings::Of(*engine);
    std::size_t jump = 0;
    const auto entries = bindings->Entries();
    while (jump < entries.size() && entries[jump].Label() != "Jump") ++jump;
    ASSERT_LT(jump, entries.size());
    EXPECT_EQ(entries[jump].key, KeyCode::E);
    // Rows are looked up by the index found in Entries(), so the page must keep its rows in the
    // order of the bindings. A key already in use is accepted and the clash is only shown as text.
    Text* conflict = screens->m_ControlRows.at(jump).conflict.Get();
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(conflict->GetText(), "also Interact");

    Restart();
    // The level is loaded without visiting the menu or its controls page, so the binding on E must
    // come from the store.
    Load(kGameSceneName);
    InputManager* input = GameController::InputManager();
    ASSERT_NE(input, nullptr);
    device->PressKey(KeyCode::E);
    Frames(1);
    EXPECT_TRUE(input->GetButton("Jump"));
    device->ReleaseKey(KeyCode::E);
    device->PressKey(KeyCode::Space);
    Frames(1);
    EXPECT_FALSE(input->GetButton("Jump"));
    // Space is still held from the step above, so Jump turns on without a new press as soon as the
    // defaults return.
    KeyBindings::Of(*engine)->ResetToDefaults();
    Frames(1);
    EXPECT_TRUE(input->GetButton("Jump"));
}

TEST_F(AppShell, EscapeInTheLevelPausesAndSaveAndQuitGoesToTheMenuWithTheGameSaved) {
    Load(kGameSceneName);
    device->TapKey(KeyCode::Escape);
    Frames(1);
    ASSERT_TRUE(PauseMenu::IsPaused());
    EXPECT_EQ(Page(), ShellScreens::kPausePage);
    const double now = engine->GetClock().time;
    Frames(30);
    // Exact equality is meant: 30 frames pass while paused and game time must not advance at all.
    EXPECT_EQ(engine->GetClock().time, now);
    InventoryController::Instance()->RemoveItems("Wood", 3);
    ASSERT_TRUE(Press("Save and quit to the menu").ok);
    EXPECT_EQ(engine->ActiveScene().Name(), kMenuSceneName);
    // Pausing stops the time scale; leaving for the menu has to set it back to 1, or the next
    // level would start frozen.
    EXPECT_EQ(Time::Scale(), 1.0f);
    ASSERT_TRUE(Press("Continue").ok);
    Frames(1);
    // 20 Wood less the 3 removed while paused: changes made during the pause are part of the save.
    EXPECT_EQ(CountOf("Wood"), 17);
    EXPECT_FALSE(PauseMenu::IsPaused());
}

TEST_F(AppShell, EscapeThatClosesTheConsoleDoesNotAlsoPause) {
    Load(kGameSceneName);
    device->TapKey(KeyCode::BackQuote);
    Frames(1);
    const DebugConsole* console = engine->FindObjectOfType<DebugConsole>();
    ASSERT_TRUE(console && console->IsOpen());
    device->TapKey(KeyCode::Escape);
    // Console and pause menu both listen for Escape, so a single frame is where one press could
    // serve both. The second tap shows that pausing works again once the console is closed.
    Frames(1);
    EXPECT_FALSE(console->IsOpen());
    EXPECT_FALSE(PauseMenu::IsPaused());
    device->TapKey(KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(PauseMenu::IsPaused());
}

// Escape closes the open game window first (the pointer captured again, as after Tab) and
// pauses only when none is open; Escape while paused resumes.
TEST_F(AppShell, EscapeClosesTheOpenWindowFirstAndPausesOnlyWhenNoneIsOpen) {
    Load(kGameSceneName);
    Frames(40);  // past the inventory's start-up guard
    InventoryController* inventory = InventoryController::Instance();
    PlayerEventHandler* player = GameController::LocalPlayer();
    ASSERT_TRUE(inventory && player);
    // Runs only one frame after the tap, so the checks that follow see the effect of that press
    // alone.
    auto escape = [&] {
        device->TapKey(KeyCode::Escape);
        Frames(1);
    };

    device->TapKey(KeyCode::Tab);
    // The inventory ignores toggling for a short time after it opens or closes; 40 frames get past
    // that guard, here and in the later waits.
    Frames(40);
    ASSERT_FALSE(inventory->IsClosed());
    ASSERT_FALSE(Input::CursorLocked());
    escape();
    EXPECT_TRUE(inventory->IsClosed());
    EXPECT_FALSE(PauseMenu::IsPaused());
    EXPECT_TRUE(Input::CursorLocked());
    EXPECT_TRUE(engine->Find("Hotbar")->ActiveInHierarchy());
    escape();
    EXPECT_TRUE(PauseMenu::IsPaused());
    escape();
    EXPECT_FALSE(PauseMenu::IsPaused());
    EXPECT_TRUE(Input::CursorLocked());

    // A chest: the loot screen closes through the inventory's close, which keeps its contents.
    Frames(40);
    SceneObject* chestObject = engine->Find("Chest");
    ASSERT_NE(chestObject, nullptr);
    LootObject* chest = chestObject->GetComponent<LootObject>();
    ASSERT_NE(chest, nullptr);
    const std::string key = LootContainerSave::KeyFor("Chest");
    // No entry exists before the chest is opened, so the key found after Escape must have been
    // written by this visit.
    ASSERT_FALSE(Prefs().HasKey(key));
    chest->OnInteract(*player);
    ASSERT_TRUE(inventory->State.Is(ET::InventoryState::Loot));
    ASSERT_TRUE(chest->ItemHolders()[0]->HasItem());
    // Takes one item out, so that the contents to be kept differ from those the chest started
    // with.
    chest->ItemHolders()[0]->RemoveFromStack(1);
    Frames(40);
    escape();
    EXPECT_TRUE(inventory->IsClosed());
    EXPECT_FALSE(PauseMenu::IsPaused());
    EXPECT_TRUE(Input::CursorLocked());
    EXPECT_TRUE(Prefs().HasKey(key));

    // Within the guard time after opening the press still belongs to the window.
    Frames(40);
    device->TapKey(KeyCode::Tab);
    Frames(1);
    ASSERT_FALSE(inventory->IsClosed());
    escape();
    EXPECT_FALSE(PauseMenu::IsPaused());
    Frames(40);
    escape();
    EXPECT_TRUE(inventory->IsClosed());

    // The building menu closes through its stop; the view stays captured.
    ASSERT_TRUE(game->Commands().RunLine("give \"Building Plan\" 1 Hotbar").ok);
    ASSERT_TRUE(game->Commands().RunLine("equip \"Building Plan\"").ok);
    Frames(40);
    // The menu is opened through the player's SelectBuildable activity, which needs the plan in
    // hand. Closing must end the activity as well as the window; were it left active, the player
    // would still count as choosing a piece.
    ASSERT_TRUE(player->SelectBuildable.TryStart());
    Frames(2);
    gui::Window* menu = engine->Find(kBuildingWindowName)->GetComponent<gui::Window>();
    ASSERT_TRUE(menu->IsOpen());
    // Unlike the inventory, this menu leaves the cursor locked while it is open, so Escape cannot
    // judge by the cursor whether a window is open.
    ASSERT_TRUE(Input::CursorLocked());
    escape();
    EXPECT_FALSE(player->SelectBuildable.Active());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(PauseMenu::IsPaused());
    EXPECT_TRUE(Input::CursorLocked());
    escape();
    EXPECT_TRUE(PauseMenu::IsPaused());
}

TEST_F(AppShell, OnTouchTheControlsAreMovedAndResizedFromThePauseScreenAndStayThere) {
    touch = true;
    // The constructor has already started a game without touch controls; only a new start picks up
    // the flag.
    Restart();
    Load(kGameSceneName);
    device->TapKey(KeyCode::Escape);
    Frames(1);
    ASSERT_TRUE(Press("Edit touch controls").ok);
    TouchLayoutEditor* editor = engine->FindObjectOfType<TouchLayoutEditor>();
    TouchControls* controls = engine->FindObjectOfType<TouchControls>();
    ASSERT_TRUE(editor && controls);
    EXPECT_TRUE(editor->Editing());
    // The pause page hides while the layout is edited, so that it does not cover the controls
    // being dragged.
    EXPECT_EQ(Page(), "");
    ASSERT_FALSE(controls->m_Layout.buttons.empty());
    // Name and size are copied before the drag: the name forms the storage key, and the size is
    // the base for both the enlarged value and the one expected after the reset.
    const std::string input = controls->m_Layout.buttons[0].input;
    const float size = controls->m_Layout.buttons[0].size;
    const Vector2 from = controls->m_Buttons[0].area->ScreenRect().center();
    const Vector2 screen = Display::Size();
    const Vector2 to{screen.x * 0.5f, screen.y * 0.5f};
    device->MovePointer(from);
    device->PressMouseButton(0);
    // Press, move and release each get a frame of their own; within one frame the editor could
    // miss the drag.
    Frames(1);
    device->MovePointer(to);
    Frames(1);
    device->ReleaseMouseButton(0);
    Frames(1);
    // Acts on the button dragged last and adds one kSizeStep to it.
    ASSERT_TRUE(Press("Bigger").ok);
    ASSERT_TRUE(Press("Done").ok);
    EXPECT_FALSE(editor->Editing());
    EXPECT_EQ(Page(), ShellScreens::kPausePage);
    // The stored text is anchor x, anchor y and size, the anchor as a fraction of the screen: a
    // drop at the centre gives 0.5,0.5 at any resolution.
    EXPECT_EQ(Prefs().GetString(std::string(TouchLayoutStore::kButtonPrefix) + input),
              "0.5,0.5," + FormatFloat(size + TouchLayoutEditor::kSizeStep));

    Restart();
    Load(kGameSceneName);
    // Fetched again because the old controls went down with the previous engine.
    controls = engine->FindObjectOfType<TouchControls>();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->m_Layout.buttons[0].anchor.x, 0.5f);
    EXPECT_EQ(controls->m_Layout.buttons[0].anchor.y, 0.5f);
    EXPECT_EQ(controls->m_Layout.buttons[0].size, size + TouchLayoutEditor::kSizeStep);
    // Reset layout goes back to the authored one and forgets the stored one.
    device->TapKey(KeyCode::Escape);
    Frames(1);
    ASSERT_TRUE(Press("Edit touch controls").ok);
    ASSERT_TRUE(Press("Reset layout").ok);
    EXPECT_EQ(controls->m_Layout.buttons[0].size, size);
    EXPECT_FALSE(Prefs().HasKey(std::string(TouchLayoutStore::kButtonPrefix) + input));
}

TEST(StartupItemsData, TheShippedListReadsAndAnUnknownItemIsAnError) {
    CatalogueReport report;
    const auto items = LoadItemCatalogue(ShippedItemCataloguePath(), report);
    ASSERT_NE(items, nullptr);
    const StartupItemsData shipped = LoadStartupItems(ShippedStartupItemsPath(), items.get(), report);
    EXPECT_FALSE(report.HasErrors()) << report.ToText();
    EXPECT_FALSE(shipped.inventory.empty());
    ASSERT_FALSE(shipped.hotbar.empty());
    EXPECT_EQ(shipped.hotbar[0].m_Name, "Stone Axe");

    CatalogueReport bad;
    const StartupItemsData read = ParseStartupItems(
        R"({"inventory": [{"name": "Wood"}, {"name": "Gold Bar", "count": 2}], "hotbar": [{"count": 0}]})",
        items.get(), bad);
    EXPECT_TRUE(bad.HasErrors());
    const std::string text = bad.ToText();
    EXPECT_NE(text.find("no item named 'Gold Bar'"), std::string::npos) << text;
    // The unknown Gold Bar is reported but stays in the list, so a filled list does not mean a
    // good one; callers have to ask the report. Wood gives no count and gets 1.
    ASSERT_EQ(read.inventory.size(), 2u);
    EXPECT_EQ(read.inventory[0].m_Count, 1);
}

}  // namespace
}  // namespace cw::test
