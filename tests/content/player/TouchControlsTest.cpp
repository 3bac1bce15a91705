#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/InstallGame.h"
#include "content/guidance/GuidanceCatalogue.h"
#include "content/player/TouchControls.h"
#include "engine/core/Display.h"
#include "engine/input/Input.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/math/Rect.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/guidance/Guidance.h"
#include "game/items/InventoryController.h"
#include "game/player/MouseLook.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

struct DisplaySize {
    int width, height;
};
// Phones and tablets in landscape, the smallest and the largest.
constexpr DisplaySize kDisplaySizes[] = {{1280, 720}, {2340, 1080}, {1024, 768},
                                         {800, 480},  {2960, 1440}, {1334, 750}};

// The level in mobile mode: fingers (and the mouse, standing in for one) drive the player.
class TouchMode : public EngineFixture {
protected:
    TouchMode() {
        SetPrefs(KeyValueStore::Open(KeyValueStore::kMemoryPath));
        Display::SetSize(1280, 720);
        GameSetup setup;
        setup.touch = true;
        game = InstallGame(*engine, setup);
        EXPECT_TRUE(game->Ok()) << game->Errors();
        EXPECT_TRUE(engine->LoadSceneNow(kGameSceneName));
        device = std::make_unique<VirtualInputDevice>(game->GetInput());
        Frames(40);  // past the inventory's first guard time
        player = GameController::LocalPlayer();
        controls = engine->FindObjectOfType<TouchControls>();
    }
    ~TouchMode() override {
        device.reset();
        game.reset();
        engine.reset();
        SetPrefs(nullptr);
    }
    Vector2 CentreOf(const char* name) const {
        SceneObject* o = engine->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRect().center() : Vector2{};
    }
    // Every control's area grown by half its size: a thumb on a control covers more than it.
    std::vector<Rect> Thumbs() const {
        std::vector<Rect> thumbs;
        auto thumb = [&](const Handle<RectTransform>& area) {
            EXPECT_NE(area.Get(), nullptr);
            if (!area.Get()) return;
            const Rect r = area.Get()->ScreenRect();
            thumbs.push_back(Rect::MinMaxRect(r.xMin() - r.width / 2, r.yMin() - r.height / 2,
                                              r.xMax() + r.width / 2, r.yMax() + r.height / 2));
        };
        thumb(controls->m_Stick);
        thumb(controls->m_Bag);
        for (const TouchControls::Control& c : controls->m_Buttons) thumb(c.area);
        return thumbs;
    }
    float Yaw() const { return player->GameObject().GetComponent<MouseLook>()->LookAngles().y; }

    std::unique_ptr<InstalledGame> game;
    std::unique_ptr<VirtualInputDevice> device;
    PlayerEventHandler* player = nullptr;
    TouchControls* controls = nullptr;
};

TEST_F(TouchMode, TheStickMovesAButtonJumpsAndTheRightHalfLooksAllAtOnce) {
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(player, nullptr);
    const Vector2 stick = CentreOf("Stick");
    EXPECT_LT(stick.x, 640) << "the stick sits on the left";
    device->TouchDown(1, stick);
    Frames(1);
    device->TouchMove(1, stick + Vector2{0, 80});  // pushed fully forward
    // Read before the second finger lands, so that the turn measured below comes from that finger
    // alone.
    const float yaw = Yaw();
    device->TouchDown(2, {1000, 400});  // a second finger looks
    Frames(1);
    device->TouchMove(2, {1100, 400});
    Frames(2);
    EXPECT_GT(player->MovementInput.Get().y, 0.9f);
    EXPECT_GT(Yaw(), yaw) << "dragging right turns right";

    device->TouchDown(3, CentreOf("Jump"));
    Frames(2);  // the touch is seen, then the key it holds
    EXPECT_TRUE(player->Jump.Active());
    // The fingers lift at the corner, away from where they were; the stick must still fall back to
    // exactly zero.
    for (int id : {1, 2, 3}) device->TouchUp(id, {0, 0});
    Frames(2);
    EXPECT_EQ(player->MovementInput.Get().y, 0);
}

TEST_F(TouchMode, TheMouseWorksAsAFingerAndTheBagOpensTheInventory) {
    const float yaw = Yaw();
    device->MovePointer({1000, 300});
    device->PressMouseButton(0);
    Frames(1);
    // The pointer moves 100 pixels left while held, the mirror image of the finger's drag in the
    // test above.
    device->MovePointer({900, 300});
    Frames(2);
    device->ReleaseMouseButton(0);
    Frames(1);
    EXPECT_LT(Yaw(), yaw) << "dragging left turns left";
    EXPECT_TRUE(Input::CursorLocked()) << "the view counts the pointer as captured";

    device->TouchDown(4, CentreOf("Bag Button"));
    Frames(2);
    device->TouchUp(4, {0, 0});
    Frames(1);
    EXPECT_FALSE(InventoryController::Instance()->IsClosed());
    // Find returning null is taken as hidden here, so the check relies on it passing over inactive
    // objects.
    EXPECT_FALSE(engine->Find("Controls")) << "the controls hide while the inventory is open";
}

// On a phone the four bars sit where no thumb rests: clear of every control and of half its
// size around it (a thumb on a control covers more than the control), left of the look drag,
// inside the screen; at every display size, since the layout follows a change of size. The
// touch mode chooses this arrangement: its bars are larger than a desktop game's.
TEST_F(TouchMode, TheVitalsBarsStayClearOfTheThumbsAtEveryDisplaySize) {
    ASSERT_NE(controls, nullptr);
    const char* const bars[] = {"Health Bar", "Stamina Bar", "Hunger Bar", "Thirst Bar"};
    auto screenRect = [&](const char* name) {
        SceneObject* o = engine->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<RectTransform>()->ScreenRect() : Rect{};
    };
    std::vector<float> barHeights;
    for (const DisplaySize size : kDisplaySizes) {
        Display::SetSize(size.width, size.height);
        Frames(1);
        const std::vector<Rect> thumbs = Thumbs();
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (const char* name : bars) {
            const Rect bar = screenRect(name);
            EXPECT_GE(bar.xMin(), 0) << name << " at " << at;
            EXPECT_GE(bar.yMin(), 0) << name << " at " << at;
            EXPECT_LE(bar.yMax(), static_cast<float>(size.height)) << name << " at " << at;
            EXPECT_LE(bar.xMax(), controls->m_Layout.lookFrom * static_cast<float>(size.width))
                << name << " at " << at << ": a thumb dragging the view covers it";
            for (const Rect& t : thumbs) EXPECT_FALSE(bar.Overlaps(t)) << name << " under a thumb at " << at;
        }
        barHeights.push_back(screenRect("Health Bar").height);
    }
    EXPECT_GT(barHeights[1], barHeights[0] * 1.2f) << "a larger screen draws larger bars";
    EXPECT_LT(barHeights[3], barHeights[0] * 0.8f) << "a smaller one smaller bars";

    Display::SetSize(1280, 720);
    Frames(1);
    const float phoneBar = screenRect("Health Bar").height;
    device.reset();
    game.reset();
    engine.reset();
    engine = std::make_unique<Engine>();
    scene = &engine->CreateScene("test");
    game = InstallGame(*engine, GameSetup{});
    ASSERT_TRUE(engine->LoadSceneNow(kGameSceneName));
    Frames(2);
    EXPECT_GT(phoneBar, screenRect("Health Bar").height * 1.2f) << "the desktop's bars are smaller";
}

// The guidance's panels lie where no thumb rests too, at every display size: the goals list
// and the hint line, the latter as tall as the most hints that apply at once (one of the view's,
// the two that always apply, one of the clock's).
TEST_F(TouchMode, TheGoalsAndTheHintsStayClearOfTheThumbsAtEveryDisplaySize) {
    ASSERT_NE(controls, nullptr);
    Guidance* guidance = Guidance::Instance();
    ASSERT_NE(guidance, nullptr);
    ASSERT_FALSE(guidance->ShownHints().empty()) << "a new game shows a hint";
    SceneObject* hints = guidance->GameObject().FindDescendant("Hint Panel");
    SceneObject* goals = guidance->GameObject().FindDescendant("Goals Panel");
    ASSERT_NE(hints, nullptr);
    ASSERT_NE(goals, nullptr);
    EXPECT_TRUE(hints->ActiveSelf());
    EXPECT_TRUE(goals->ActiveSelf());
    constexpr float kMostHintsAtOnce = 4;
    RectTransform* hintRect = hints->GetComponent<RectTransform>();
    const float lines = static_cast<float>(guidance->ShownHints().size());
    hintRect->SetSizeDelta({hintRect->SizeDelta().x, hintRect->SizeDelta().y / lines * kMostHintsAtOnce});
    for (const DisplaySize size : kDisplaySizes) {
        Display::SetSize(size.width, size.height);
        Frames(1);
        const std::string at = std::to_string(size.width) + "x" + std::to_string(size.height);
        const std::vector<Rect> thumbs = Thumbs();
        for (SceneObject* panel : {hints, goals}) {
            const Rect r = panel->GetComponent<RectTransform>()->ScreenRect();
            const std::string name = panel->Name() + " at " + at;
            EXPECT_GE(r.xMin(), 0) << name;
            EXPECT_GE(r.yMin(), 0) << name;
            EXPECT_LE(r.xMax(), static_cast<float>(size.width)) << name;
            EXPECT_LE(r.yMax(), static_cast<float>(size.height)) << name;
            for (const Rect& t : thumbs) EXPECT_FALSE(r.Overlaps(t)) << name << " under a thumb";
        }
    }
    Display::SetSize(1280, 720);
}

// A phone's hints name its buttons as they are labelled; hints without a touch text show the
// desktop's. A desktop game shows the desktop's texts (the guidance's own tests).
TEST_F(TouchMode, TheHintsNameTheOnScreenButtons) {
    const Guidance* guidance = Guidance::Instance();
    ASSERT_NE(guidance, nullptr);
    ASSERT_NE(guidance->m_Data, nullptr);
    EXPECT_EQ(guidance->ShownHints(), std::vector<std::string>{"Bag: inventory and crafting"});
    const nlohmann::json line = nlohmann::json::parse(SnapshotRegistry::Compose(0, 0));
    EXPECT_EQ(line.at("hints"), nlohmann::json::array({"Bag: inventory and crafting"}));

    std::vector<std::string> labels;
    for (const TouchControls::Control& c : controls->m_Buttons)
        labels.push_back(c.area.Get()->GameObject().Name());
    SceneObject* bagLabel = controls->m_Bag.Get()->GameObject().FindDescendant("Label");
    ASSERT_NE(bagLabel, nullptr);
    labels.push_back(bagLabel->GetComponent<Text>()->GetText());
    CatalogueReport report;
    const auto shipped = LoadGuidanceCatalogue(ShippedGuidanceCataloguePath(), report);
    ASSERT_NE(shipped, nullptr) << report.ToText();
    ASSERT_EQ(shipped->Hints.size(), guidance->m_Data->Hints.size());
    int touchTexts = 0;
    for (size_t h = 0; h < shipped->Hints.size(); ++h) {
        const GuidanceHint& hint = shipped->Hints[h];
        const std::string& shown = guidance->m_Data->Hints[h].Text;
        if (hint.TouchText.empty()) {
            EXPECT_EQ(shown, hint.Text) << hint.Id << ": no touch text, the desktop's";
            continue;
        }
        ++touchTexts;
        EXPECT_EQ(shown, hint.TouchText) << hint.Id;
        const bool namesAButton = std::any_of(labels.begin(), labels.end(), [&](const std::string& label) {
            const size_t found = (" " + hint.TouchText + " ").find(" " + label + " ");
            const size_t colon = (hint.TouchText + " ").find(label + ": ");
            return found != std::string::npos || colon == 0;
        });
        EXPECT_TRUE(namesAButton) << hint.Id << ": \"" << hint.TouchText << "\" names no on-screen button";
    }
    EXPECT_EQ(touchTexts, 4) << "chop, pick up, inventory and build name keys on a desktop";
}

}  // namespace
}  // namespace cw::test
