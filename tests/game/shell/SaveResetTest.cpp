/*
 * Checks what counts as a player's save, which keys a new game removes, how settings persist and
 * reach the engine, and what a fresh game hands out. The tests share one store behind Prefs(), so
 * each has to begin and end without keys of its own in it. The store tests write keys directly and
 * ask for the verdict. The startup tests build an inventory scene, run it for two frames and then
 * look into the holders, so any stored state they depend on must be written before Start().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/shell/GameInitialisation.h"
#include "game/shell/SaveReset.h"
#include "game/shell/Settings.h"
#include "game/shell/StartupItems.h"
#include "game/shell/resetprefs.h"
#include "tests/support/InventoryScene.h"

namespace cw {
namespace {

// Empties the shared store at both ends of a scope. The destructor also runs when an ASSERT leaves
// the test early, so keys cannot leak into the next test.
struct StoreCleaner {
    StoreCleaner() { Prefs().DeleteAll(); }
    ~StoreCleaner() { Prefs().DeleteAll(); }
};

TEST(SaveReset, APlayerSaveIsThereWhenItWouldLoadSomething) {
    StoreCleaner clean;
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, float>> floats;
        std::vector<std::pair<const char*, const char*>> texts;
        bool save;
    };
    // Health above zero makes a save even when the item text holds nothing. Stored health of 0
    // rules a save out although its inventory text is readable. With no health key the inventory
    // decides: "0|1|-1" counts, "garbage" does not.
    const Case cases[] = {
        {"empty store", {}, {}, false},
        {"health 75", {{"HEALTH", 0.75f}}, {{"ITEM", ""}}, true},
        {"saved dead", {{"HEALTH", 0.0f}}, {{"ITEM", "0|1|-1"}}, false},
        {"inventory only", {}, {{"ITEM", "0|1|-1"}}, true},
        {"unreadable inventory", {}, {{"ITEM", "garbage"}}, false},
    };
    for (const Case& c : cases) {
        // A case writes only the keys it lists, so leftovers from the previous row would change
        // its answer.
        Prefs().DeleteAll();
        for (auto [key, value] : c.floats) Prefs().SetFloat(key, value);
        for (auto [key, value] : c.texts) Prefs().SetString(key, value);
        EXPECT_EQ(SaveReset::HasPlayerSave(), c.save) << c.name;
        EXPECT_EQ(SaveReset::IsFreshStart(), !c.save) << c.name;
    }
}

TEST(SaveReset, ANewGameDeletesTheGameKeysAndKeepsTheSettings) {
    StoreCleaner clean;
    KeyValueStore& store = Prefs();
    for (const char* key :
         {"ITEM", "HOTBAR", "HEALTH", "POS", "OBJID", "OBJLOOT3", "onit", "some.later.save"})
        store.SetString(key, "x");
    Settings::Save(GameSettings{});
    store.SetString("settings.key.Jump", "J");
    // The eight keys written in the loop are the game's; the remainder is what Save wrote plus the
    // Jump binding. NewGame must bring the count down to exactly this number.
    const std::size_t settings = store.Count() - 8;
    EXPECT_EQ(SaveReset::NewGame(), 8);
    EXPECT_EQ(store.Count(), settings);
    for (const StoreEntry& entry : store.Keys()) EXPECT_TRUE(Settings::IsSettingKey(entry.key)) << entry.key;
    EXPECT_EQ(store.GetString("settings.key.Jump"), "J");
    EXPECT_TRUE(store.HasKey("LOOKSENSITIVITY"));
}

TEST(Settings, SurviveARestartOfTheStoreAndOutOfRangeValuesAreBroughtIn) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "cw-settings-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    GameSettings changed;
    changed.m_MasterVolume = 0.25f;
    changed.m_EffectsVolume = 0.5f;
    changed.m_LookSensitivity = 2.5f;
    changed.m_InvertLook = true;
    changed.m_FieldOfView = 80;
    changed.m_TouchMode = true;
    changed.m_Quality = GraphicsQuality::High;
    changed.m_ShowFrameTime = true;
    ASSERT_TRUE(OpenPrefs(path));
    EXPECT_EQ(Settings::Load(), GameSettings{});
    Settings::Save(changed);
    SetPrefs(nullptr);  // the store writes and closes: a restart
    ASSERT_TRUE(OpenPrefs(path));
    EXPECT_EQ(Settings::Load(), changed);

    // Numbers are clamped to the nearer bound: volume 7 reads as 1, field of view 10 as the
    // minimum. An unknown quality name cannot be clamped and falls back to Medium.
    Prefs().SetFloat(Settings::kMasterVolumeKey, 7);
    Prefs().SetFloat(Settings::kFieldOfViewKey, 10);
    Prefs().SetString(Settings::kQualityKey, "ultra");
    Prefs().SetString(Settings::kSensitivityKey, "fast");  // another kind: the default
    const GameSettings read = Settings::Load();
    EXPECT_EQ(read.m_MasterVolume, 1.0f);
    EXPECT_EQ(read.m_FieldOfView, Settings::kMinFieldOfView);
    EXPECT_EQ(read.m_Quality, GraphicsQuality::Medium);
    EXPECT_EQ(read.m_LookSensitivity, 5.0f);
    // Closes the store first, so that its file is no longer in use when the directory is removed.
    SetPrefs(nullptr);
    std::filesystem::remove_all(dir);
}

class ApplySettings : public test::EngineFixture {};

TEST_F(ApplySettings, TakeEffectAtOnce) {
    AudioSystem& audio = AudioSystem::Install(*engine, AudioSystem::BackendKind::Recording);
    SceneObject& eye = Make("eye");
    eye.SetTag("MainCamera");
    Camera& camera = eye.AddComponent<Camera>();
    bool frameTime = false;
    // The hook captures a local by reference, so it has to be cleared before this test returns.
    Settings::SetFrameTimeHook([&](bool on) { frameTime = on; });
    GameSettings s;
    s.m_EffectsVolume = 0.4f;
    s.m_FieldOfView = 90;
    s.m_Quality = GraphicsQuality::Low;
    s.m_ShowFrameTime = true;
    Settings::Apply(s);
    EXPECT_EQ(audio.EffectsVolume(), 0.4f);
    EXPECT_EQ(camera.FieldOfView(), 90.0f);
    EXPECT_EQ(Graphics::Quality(), GraphicsQuality::Low);
    EXPECT_TRUE(frameTime);
    Settings::SetFrameTimeHook(nullptr);
    // Quality is global state and is put back to Medium for the tests that follow.
    Graphics::SetQuality(GraphicsQuality::Medium);
}

// The start: "onit" and the start items, first with an empty store.
class FreshStart : public test::InventoryScene {
protected:
    // Takes the fresh-start answer as an argument instead of deriving it from the store, so a test
    // can choose it independently of the keys present. The unknown item name in the list must not
    // keep the hotbar items after it from being granted.
    void Start(bool fresh) {
        BuildScene();
        engine->Build([&] {
            SceneObject& shell = Make("Shell");
            shell.AddComponent<GameInitialisation>();
            items = &shell.AddComponent<StartupItems>();
            items->m_InventoryItems = {{"Wood", 20}, {"Stone", 40}, {"No Such Item", 1}};
            items->m_HotbarItems = {{"Stone Axe", 1}, {"Torch", 1}};
            items->m_IsFreshStart = [fresh] { return fresh; };
        });
        Frames(2);
    }
    int Count(const std::vector<ItemHolderPtr>& holders, const std::string& name) const {
        int n = 0;
        for (const ItemHolderPtr& h : holders)
            if (h->CurrentItem() && h->CurrentItem()->Name() == name) n += h->CurrentItem()->CurrentInStack();
        return n;
    }

    // Constructed with the fixture, before the test body, so a key set ahead of Start() is still
    // there when the scene comes up.
    StoreCleaner clean;
    StartupItems* items = nullptr;
};

TEST_F(FreshStart, CreatesOnitAndHandsOutTheItemsInOrder) {
    Start(true);
    ASSERT_TRUE(Prefs().HasKey("onit"));
    // The default of -1 tells a stored 0 from a missing or unreadable value.
    EXPECT_EQ(Prefs().GetInt("onit", -1), 0);
    EXPECT_TRUE(items->Granted());
    EXPECT_EQ(inventory->GetItemCount("Wood"), 20);
    EXPECT_EQ(inventory->GetItemCount("Stone"), 40);  // over two stacks
    const auto& hotbar = inventory->GetHotbarHolders();
    ASSERT_TRUE(hotbar[0]->CurrentItem() && hotbar[1]->CurrentItem());
    EXPECT_EQ(hotbar[0]->CurrentItem()->Name(), "Stone Axe");
    EXPECT_EQ(hotbar[1]->CurrentItem()->Name(), "Torch");
}

TEST_F(FreshStart, AContinuedGameGetsNothingAndKeepsItsOnit) {
    Prefs().SetInt("onit", 1);
    Start(false);
    EXPECT_EQ(Prefs().GetInt("onit"), 1);
    EXPECT_FALSE(items->Granted());
    EXPECT_EQ(
        Count(inventory->GetInventoryHolders(), "Wood") + Count(inventory->GetHotbarHolders(), "Stone Axe"),
        0);
}

TEST_F(FreshStart, TheFullResetDeletesEveryKeySettingsToo) {
    Start(true);
    // Puts settings keys in the store, which NewGame would keep; the full reset has to remove
    // these as well.
    Settings::Save(GameSettings{});
    SceneObject& reset = Make("Reset");
    reset.AddComponent<resetprefs>().resestspr();
    EXPECT_EQ(Prefs().Count(), 0u);
}

}  // namespace
}  // namespace cw
