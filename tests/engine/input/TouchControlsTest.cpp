/*
 * Tests the on-screen joystick and button, first alone and then as sources for Input. The
 * JoystickUnit tests call the pointer methods and read the stick directly, with no engine. The
 * TouchControls tests create controls while the fixture's Input is alive, operate them, step
 * frames and read axes, keys and named buttons as game code would. A control feeds Input as long
 * as it exists, so destroying one that is held must also end its effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/input/ButtonHandler.h"
#include "engine/input/Joystick.h"
#include "tests/engine/input/InputFixture.h"

namespace cw {
namespace {

using test::InputFixture;

TEST(JoystickUnit, HandleStaysWithinTheRangeAndInputsAreNormalised) {
    Joystick stick(48, "", "");
    stick.SetStartPosition({100, 100});
    struct Case {
        Vector2 pointer;
        float h, v, magnitude;
        Vector2 handle;
    };
    // About 0.707, each part of a unit vector at 45 degrees. In the last case the offset (100,
    // 100) is cut to length 48, about 33.9 on each axis; limiting the axes separately would give
    // 48 on both and a magnitude above 1.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{100, 100}, 0, 0, 0, {100, 100}},
        {{124, 100}, 0.5f, 0, 0.5f, {124, 100}},
        {{100, 52}, 0, -1, 1, {100, 52}},
        {{100, 500}, 0, 1, 1, {100, 148}},  // beyond the range: clamped to it
        {{0, 100}, -1, 0, 1, {52, 100}},
        {{200, 200}, d, d, 1, {100 + 48 * d, 100 + 48 * d}},  // on a circle, not a square
    };
    for (const Case& c : cases) {
        // The press alone already moves the handle to the pointer; no drag is needed.
        stick.OnPointerDown(c.pointer);
        EXPECT_NEAR(stick.GetHorizontalInput(), c.h, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(stick.GetVerticalInput(), c.v, 1e-5f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_NEAR(stick.GetNormalizedMagnitude(), c.magnitude, 1e-5f);
        EXPECT_TRUE(Approximately(stick.CurrentPosition(), c.handle, 1e-3f));
        // Recentres the stick, so each case starts from rest.
        stick.OnPointerUp();
    }
}

TEST(JoystickUnit, ReleaseRecentresAndDragNeedsAPress) {
    Joystick stick;
    stick.SetStartPosition({50, 50});
    stick.OnDrag({90, 50});  // not pressed: ignored
    EXPECT_EQ(stick.GetHorizontalInput(), 0);
    stick.OnPointerDown({60, 50});
    stick.OnDrag({74, 50});
    // The offset is measured from the start position, not from where the finger landed: 74 - 50 =
    // 24, half of the default range of 48.
    EXPECT_NEAR(stick.GetHorizontalInput(), 0.5f, 1e-5f);
    stick.OnPointerUp();
    EXPECT_EQ(stick.CurrentPosition(), (Vector2{50, 50}));
    EXPECT_EQ(stick.GetHorizontalInput(), 0);
    EXPECT_EQ(stick.GetNormalizedMagnitude(), 0);
    EXPECT_FALSE(stick.IsHeld());
}

// Beyond the dead zone the rest of the range is stretched to start at 0: with 0.2 of 100, a pull
// of 21 gives (21 - 20) / 80 = 0.0125 and 60 gives 40 / 80 = 0.5. Without this, the value would
// jump from 0 to 0.21 at the edge.
TEST(JoystickUnit, DeadZoneIsRescaledWithoutAJump) {
    Joystick stick(100, "", "");
    stick.SetDeadZone(0.2f);
    stick.OnPointerDown({15, 0});
    EXPECT_EQ(stick.GetHorizontalInput(), 0);
    stick.OnDrag({21, 0});
    EXPECT_NEAR(stick.GetHorizontalInput(), 0.0125f, 1e-5f);
    stick.OnDrag({60, 0});
    EXPECT_NEAR(stick.GetHorizontalInput(), 0.5f, 1e-5f);
    stick.OnDrag({100, 0});
    EXPECT_NEAR(stick.GetHorizontalInput(), 1, 1e-5f);
    stick.OnDrag({NAN, 0});  // a broken pointer position changes nothing
    EXPECT_NEAR(stick.GetHorizontalInput(), 1, 1e-5f);
}

class TouchControls : public InputFixture {};

TEST_F(TouchControls, JoystickFeedsTheMovementAxesFromTheNextFrame) {
    Joystick stick(48);
    stick.SetStartPosition({100, 100});
    stick.OnPointerDown({100, 124});
    // The stick is already moved, but axes change only when a frame is stepped.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    Frames();
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 0.5f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-5f);
    device.PressKey(KeyCode::W);  // keyboard and stick together stay within [-1, 1]
    Frames();
    // The key's 1 and the stick's 0.5 add up to 1.5, which is limited to 1.
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    device.ReleaseKey(KeyCode::W);
    stick.OnPointerUp();
    Frames();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
}

TEST_F(TouchControls, RemovedJoystickStopsFeeding) {
    auto stick = std::make_unique<Joystick>(48);
    stick->OnPointerDown({-48, 0});
    Frames();
    ASSERT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    // Destroyed while still held, with no OnPointerUp: its -1 must not stay on the axis.
    stick.reset();
    Frames();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(TouchControls, TwoSticksOnOneAxisAddUp) {
    Joystick left(10, "Horizontal", ""), right(10, "Horizontal", "");
    left.OnPointerDown({-5, 0});
    right.OnPointerDown({2, 0});
    Frames();
    // -5/10 and 2/10 add up to -0.3. Once the left stick is released, only the 0.2 of the right
    // one is left.
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), -0.3f, 1e-5f);
    left.OnPointerUp();
    Frames();
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), 0.2f, 1e-5f);
}

TEST_F(TouchControls, ButtonHoldsItsKeyAndNamedButton) {
    input.AddButton("Jump", {KeyCode::Space});
    ButtonHandler jump(KeyCode::Space);
    // Made from a name instead of a key: it holds the named button directly, and this test
    // registers no keys for that name.
    ButtonHandler interact("Interact");
    int downs = 0;
    jump.OnButtonDown = [&] { ++downs; };
    EXPECT_EQ(jump.State(), ButtonState::Up);

    jump.OnPointerDown({0, 0});
    jump.SetDownState();  // a second press while down does nothing more
    interact.SetDownState();
    EXPECT_EQ(jump.State(), ButtonState::Down);
    // The callback runs on the change from up to down, so the repeated press is not counted.
    EXPECT_EQ(downs, 1);
    Frames();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetButtonDown("Interact"));
    EXPECT_TRUE(Input::AnyKeyDown());
    Frames();
    EXPECT_TRUE(Input::GetButton("Interact"));
    EXPECT_FALSE(Input::GetButtonDown("Interact"));
    // The pointer methods and SetDownState or SetUpState lead to the same state, so either pair
    // can end a press.
    jump.OnPointerUp();
    interact.SetUpState();
    Frames();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonUp("Interact"));
    EXPECT_FALSE(Input::GetButton("Interact"));
    EXPECT_EQ(jump.State(), ButtonState::Up);
}

TEST_F(TouchControls, QuickTapOnAButtonIsSeen) {
    ButtonHandler jump(KeyCode::Space);
    jump.SetDownState();
    // Both calls come before a frame; as with a real key, the release shows one frame later, so
    // the press is not lost.
    jump.SetUpState();
    Frames();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Frames();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(TouchControls, TwoButtonsOnOneKeyHoldItUntilBothAreUp) {
    // Each handler counts as its own holder of the key, so releasing one must not cancel the
    // other's press.
    ButtonHandler a(KeyCode::Mouse0), b(KeyCode::Mouse0);
    a.SetDownState();
    b.SetDownState();
    Frames();
    a.SetUpState();
    Frames();
    EXPECT_TRUE(Input::GetMouseButton(0));
    b.SetUpState();
    Frames();
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(TouchControls, RemovedButtonReleasesItsKey) {
    auto button = std::make_unique<ButtonHandler>(KeyCode::LeftShift);
    button->SetDownState();
    Frames();
    // Destruction acts as a release, and the game sees a normal up edge in the next frame.
    button.reset();
    Frames();
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
}

TEST_F(TouchControls, FailingCallbackIsLoggedAndTheButtonStillWorks) {
    ButtonHandler button(KeyCode::E);
    // The exception must not leave SetDownState: it is logged, and the key is pressed all the
    // same.
    button.OnButtonDown = [] { throw std::runtime_error("boom"); };
    button.SetDownState();
    Frames();
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_TRUE(log.ContainsSubstring("boom"));
}

}  // namespace
}  // namespace cw
