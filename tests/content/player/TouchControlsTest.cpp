#include <gtest/gtest.h>

#include <memory>

#include "content/InstallGame.h"
#include "content/player/TouchControls.h"
#include "engine/core/Display.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameController.h"
#include "game/items/InventoryController.h"
#include "game/player/MouseLook.h"
#include "tests/support/EngineFixture.h"

namespace cw::test {
namespace {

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
    for (int id : {1, 2, 3}) device->TouchUp(id, {0, 0});
    Frames(2);
    EXPECT_EQ(player->MovementInput.Get().y, 0);
}

TEST_F(TouchMode, TheMouseWorksAsAFingerAndTheBagOpensTheInventory) {
    const float yaw = Yaw();
    device->MovePointer({1000, 300});
    device->PressMouseButton(0);
    Frames(1);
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
    EXPECT_FALSE(engine->Find("Controls")) << "the controls hide while the inventory is open";
}

}  // namespace
}  // namespace cw::test
