/*
 * Checks the way from keys, mouse, axes and on-screen buttons to what the player does with them.
 * Input set on the simulated device, or a request made on the screen buttons, takes effect when
 * Frames runs the next frame; the tests then read the input manager, the hub or the inventory.
 * NamedInput covers the manager's lists and the handler's forwarding, InventoryRequests the
 * opening and closing of the inventory screen. Changes of the inventory state need a waiting time
 * between them, so the order of calls and waits matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Joystick.h"
#include "tests/game/player/PlayerRig.h"

namespace cw {
namespace {

using T = ET::StandaloneAxisType;

class NamedInput : public test::PlayerRig {
protected:
    NamedInput() { BuildPlayer(); }
};

TEST_F(NamedInput, AxesReadTheirKeysOrThePlatformAxisAndTheFirstOfAName) {
    manager->ClearAll();
    // D counts as positive and A as negative, so holding both adds up to 0.
    InputData::Axis both("Both", T::Custom, KeyCode::D, KeyCode::A, "");
    manager->AddAxis(both);
    InputData::Axis loose("Loose", T::Custom, KeyCode::D, KeyCode::None, "");
    manager->AddAxis(loose);
    manager->AddAxis(InputData::Axis("Loose", T::Custom, KeyCode::A, KeyCode::None, ""));  // shadowed
    InputData::Axis unclamped("Look", T::Engine, std::string("Mouse X"));
    unclamped.m_Normalize = true;  // never clamps a platform axis
    manager->AddAxis(unclamped);
    manager->AddButton(InputData::Button("Jump", KeyCode::Space));
    // J is the key that gets tapped, so a result of false below shows that this entry is not used.
    manager->AddButton(InputData::Button("Jump", KeyCode::J));  // shadowed

    device.PressKey(KeyCode::D);
    device.PressKey(KeyCode::A);
    device.SetAxis("Mouse X", 4);
    device.TapKey(KeyCode::J);
    Frames();
    EXPECT_EQ(manager->GetAxis("Both"), 0) << "both keys held";
    EXPECT_EQ(manager->GetAxisRaw("Loose"), 1) << "the first axis of the name";
    EXPECT_EQ(manager->GetAxisRaw("Look"), 4);
    EXPECT_EQ(manager->GetAxis("Nothing"), 0);
    EXPECT_FALSE(manager->GetButtonDown("Jump")) << "the first button of the name";
    EXPECT_FALSE(manager->GetButton("Nothing"));
    EXPECT_EQ(manager->GetKeyPress(KeyCode::D), 1);
    EXPECT_EQ(manager->GetKeyPress(KeyCode::W), 0);

    // Blocking hides keys that are still held and works at once, without a new frame.
    manager->SetBlocked(true);
    EXPECT_EQ(manager->GetAxisRaw("Loose"), 0);
    EXPECT_EQ(manager->GetKeyPress(KeyCode::D), 0);
    manager->SetBlocked(false);

    manager->Clear(ET::InputMode::Axes);
    EXPECT_TRUE(manager->InputData().m_Axes.empty());
    EXPECT_EQ(manager->InputData().m_Buttons.size(), 2u);
    manager->Clear(ET::InputMode::Buttons);
    EXPECT_TRUE(manager->InputData().m_Buttons.empty());
}

TEST_F(NamedInput, DefaultsFillTheListsByTypeAndMode) {
    struct Case {
        ET::InputType type;
        ET::InputMode mode;
        std::vector<std::string> axes;
        std::vector<std::string> buttons;
    };
    const std::vector<std::string> defaults{"Sprint", "Attack", "Jump", "Crouch", "Reload"};
    const Case cases[] = {
        {ET::InputType::Standalone,
         ET::InputMode::Axes,
         {"Horizontal Axis", "Vertical Axis", "Mouse X", "Mouse Y"},
         {}},
        {ET::InputType::Mobile, ET::InputMode::Axes, {"Movement Axis"}, {}},
        {ET::InputType::Standalone, ET::InputMode::Buttons, {}, defaults},
        {ET::InputType::Mobile, ET::InputMode::Buttons, {}, defaults},
        {static_cast<ET::InputType>(7), ET::InputMode::Buttons, {}, {}},
    };
    // The lists are emptied for each case because the whole list is compared. A type outside the
    // known ones, here 7, adds nothing.
    for (const Case& c : cases) {
        manager->ClearAll();
        manager->SetupDefaults(c.type, c.mode);
        std::vector<std::string> axes, buttons;
        for (const InputData::Axis& a : manager->InputData().m_Axes) axes.push_back(a.AxisName());
        for (const InputData::Button& b : manager->InputData().m_Buttons) buttons.push_back(b.Name());
        EXPECT_EQ(axes, c.axes);
        EXPECT_EQ(buttons, c.buttons);
    }
    manager->ClearAll();
    manager->SetupDefaults(ET::InputType::Standalone, ET::InputMode::Axes);
    EXPECT_EQ(manager->FindAxis("Vertical Axis")->m_EngineAxisName, "Vertical");
    manager->SetupDefaults(ET::InputType::Mobile, ET::InputMode::Axes);
    ASSERT_NE(manager->FindAxis("Movement Axis")->m_Joystick, nullptr);
    EXPECT_EQ(manager->FindAxis("Movement Axis")->m_Joystick->MovementRange(), 48);
    // The button list is still empty here, so index i matches the default in that place: Sprint on
    // left shift, Attack on mouse button 0, then space, C and R.
    manager->AddDefaultButtons();
    const std::vector<KeyCode> keys{KeyCode::LeftShift, KeyCode::Mouse0, KeyCode::Space, KeyCode::C,
                                    KeyCode::R};
    for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(manager->InputData().m_Buttons[i].Key(), keys[i]);
    // Pins the numbers themselves, so reordering the key enumeration fails here.
    EXPECT_EQ(static_cast<int>(KeyCode::LeftShift), 304);
    EXPECT_EQ(static_cast<int>(KeyCode::Mouse0), 323);
}

TEST_F(NamedInput, PlacingHidesThePreviewUntilAFrameWithoutAPress) {
    int placed = 0;
    auto tryer = [&] { return ++placed, true; };
    hub->PlaceObject.SetTryer(TryerDelegate::Bind(tryer));
    std::vector<int> shown;          // CanShowObjectPreview after each frame
    // One character is one frame. The first P places an object and hides the preview (0), the two
    // frames with the button held show it again (1, 1), release and pause keep it, and the last P
    // places and hides a second time.
    const char* script = "_P__R_P";  // P: press (and hold), R: release
    for (const char* p = script; *p; ++p) {
        if (*p == 'P') device.PressMouseButton(0);
        if (*p == 'R') device.ReleaseMouseButton(0);
        Frames();
        shown.push_back(hub->CanShowObjectPreview.Get());
    }
    // Holding places nothing more; the preview shows again from the first frame without a press.
    EXPECT_EQ(placed, 2);
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 1, 1, 1, 0}));
}

TEST_F(NamedInput, AnOpenInventoryZeroesMovementAndLookButStillReadsBuildingInput) {
    std::vector<float> rotations;
    auto rotate = [&](float& sign) { return rotations.push_back(sign), true; };
    hub->RotateObject.SetTryer(Attempt<float>::GenericTryerDelegate::Bind(rotate));
    int starts = 0;
    auto start = [&] { return ++starts, true; };
    hub->SelectBuildable.AddStartTryer(TryerDelegate::Bind(start));
    PassInventoryGuard();
    ASSERT_TRUE(inventory->SetState.Try(ET::InventoryState::Normal));
    device.SetAxis("Vertical", 1);
    device.SetAxis("Mouse X", 3);
    device.PressKey(KeyCode::R);
    device.TapKey(KeyCode::B);
    device.Scroll(2);
    // R is held and asks for a rotation in each of the three frames, while the tapped B starts the
    // selection once.
    for (int i = 0; i < 3; ++i) {
        Frames();
        EXPECT_EQ(hub->MovementInput.Get(), (Vector2{0, 0}));
        EXPECT_EQ(hub->LookInput.Get(), (Vector2{0, 0}));
    }
    EXPECT_EQ(rotations, (std::vector<float>{1, 1, 1}));
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(hub->SelectBuildable.Active());
    device.Scroll(2);
    Frames();
    EXPECT_NEAR(hub->ScrollValue.Get(), 0.2f, 1e-6f);
}

class WithoutInputManager : public test::PlayerRig {
protected:
    WithoutInputManager() { BuildPlayer({0, 0, 0}, false); }
};

TEST_F(WithoutInputManager, TheHandlerDisablesItself) {
    // The test runs no frame of its own first: the handler is already off once the rig is built.
    EXPECT_FALSE(handler->Enabled());
}

// The on-screen buttons ask once: a request is read in the next frame and then gone, and
// the windows follow only the changes the inventory accepted.
class InventoryRequests : public test::PlayerRig {
protected:
    // Gives the handler four windows of its own and puts them in the state that belongs to a
    // closed inventory: the first two shown, the last two hidden.
    InventoryRequests() {
        BuildPlayer();
        for (auto* slot :
             {&handler->sachenClose, &handler->statsUI, &handler->reciptWindow, &handler->invnameWindow})
            *slot = Handle<SceneObject>(&Make("Window"));
        handler->invnameWindow->SetActive(false);
        handler->reciptWindow->SetActive(false);
        PassInventoryGuard();
    }
    /// Lets the inventory's guard time pass after a change.
    void Wait() { Frames(40); }
    bool Open() const { return !inventory->IsClosed(); }
    // One digit per window in the order of the list, 1 for shown: "1100" is the closed screen,
    // "0001" the open one.
    std::string Windows() const {
        std::string s;
        for (const auto* slot :
             {&handler->sachenClose, &handler->statsUI, &handler->reciptWindow, &handler->invnameWindow})
            s += (*slot)->ActiveSelf() ? '1' : '0';
        return s;
    }
};

TEST_F(InventoryRequests, OpenAndCloseButtonsToggleTheScreenAndItsWindows) {
    buttons->invopen();
    Frames();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Windows(), "0001");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "open inv"));
    // Without this wait the close request below would come within the guard time and be refused.
    Wait();
    buttons->invopen();  // open while open: nothing
    Frames();
    EXPECT_TRUE(Open());
    buttons->invclose();
    Frames();
    EXPECT_FALSE(Open());
    EXPECT_EQ(Windows(), "1100");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "schliesen"));
    Wait();
    device.TapKey(KeyCode::I);  // the keyboard opens it ...
    Frames();
    EXPECT_TRUE(Open());
    Wait();
    device.TapKey(KeyCode::Tab);  // ... and closes it
    Frames();
    EXPECT_FALSE(Open());
}

TEST_F(InventoryRequests, AStaleCloseRequestDoesNotCloseTheNextScreen) {
    // Nothing is open, so this request can do nothing now. If it were kept, it would close the
    // screen that Tab opens once the guard time is over; the second wait gives it that chance.
    buttons->invclose();  // while closed
    Frames();
    Wait();
    device.TapKey(KeyCode::Tab);
    Frames();
    ASSERT_TRUE(Open());
    Wait();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Windows(), "0001");
}

TEST_F(InventoryRequests, AnOpenRequestDoesNotReopenTheInventoryAfterDeath) {
    buttons->invopen();
    Frames();
    ASSERT_TRUE(Open());
    Wait();
    // The close comes from the inventory and not from the handler. An open request left over from
    // the start would bring the screen back during the wait.
    inventory->On_PlayerDeath();  // closes the screen
    ASSERT_FALSE(Open());
    Wait();
    EXPECT_FALSE(Open());
}

TEST_F(InventoryRequests, ARefusedChangeLeavesTheWindowsAsTheyAre) {
    buttons->invopen();
    Frames();
    ASSERT_TRUE(Open());
    buttons->invclose();  // within the guard time: refused
    Frames();
    EXPECT_TRUE(Open());
    EXPECT_EQ(Windows(), "0001");
    // The refused request is used up as well, so it cannot act after the guard time.
    EXPECT_EQ(buttons->opens, 0);
}

}  // namespace
}  // namespace cw
