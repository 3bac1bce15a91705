/*
 * Checks how key state, pointer motion and virtual feeds turn into named axis values. Most tests
 * change the virtual device, step the engine with Frames so the input system picks the change up,
 * then read GetAxisRaw for the immediate value and GetAxis for the smoothed one. The last test
 * drives a single InputAxis directly, without an engine.
 */
#include <gtest/gtest.h>

#include "engine/input/InputAxis.h"
#include "tests/engine/input/InputFixture.h"

namespace cw {
namespace {

using test::InputFixture;

class InputAxes : public InputFixture {};

TEST_F(InputAxes, KeysDriveTheRawMovementAxes) {
    struct Case {
        KeyCode key;
        const char* axis;
        float raw;
    };
    const Case cases[] = {
        {KeyCode::W, "Vertical", 1},
        {KeyCode::S, "Vertical", -1},
        {KeyCode::UpArrow, "Vertical", 1},
        {KeyCode::DownArrow, "Vertical", -1},
        {KeyCode::D, "Horizontal", 1},
        {KeyCode::A, "Horizontal", -1},
        {KeyCode::RightArrow, "Horizontal", 1},
        {KeyCode::LeftArrow, "Horizontal", -1},
    };
    for (const Case& c : cases) {
        // Each key is released and seen to return to 0 before the next is pressed, so two keys of
        // one axis never add up or cancel here.
        device.PressKey(c.key);
        Frames();
        EXPECT_EQ(Input::GetAxisRaw(c.axis), c.raw) << KeyCodeName(c.key);
        device.ReleaseKey(c.key);
        Frames();
        EXPECT_EQ(Input::GetAxisRaw(c.axis), 0) << KeyCodeName(c.key);
    }
}

// The two directions sum to 0, and five frames leave time for the smoothed value to drift if it
// followed just one of the keys.
TEST_F(InputAxes, OpposingKeysCancel) {
    device.PressKey(KeyCode::W);
    device.PressKey(KeyCode::S);
    Frames(5);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(InputAxes, SmoothedFollowsRawOverAShortTime) {
    // Sensitivity 3 per second: from 0 to 1 in a third of a second, back in a third.
    device.PressKey(KeyCode::W);
    Frames();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
    // One frame moves the value by 3/60 = 0.05, so ten frames reach 0.5 and twenty reach 1.
    EXPECT_NEAR(Input::GetAxis("Vertical"), 3 * kFrame, 1e-5f);
    Frames(9);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4f);
    Frames(10);
    // The exact comparison needs the value to settle on its target, not merely come close to it.
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
    device.ReleaseKey(KeyCode::W);
    Frames(10);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-4f);
    Frames(10);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0);
}

TEST_F(InputAxes, ReversingSnapsThroughZero) {
    device.PressKey(KeyCode::D);
    Frames(30);
    ASSERT_EQ(Input::GetAxis("Horizontal"), 1);
    device.ReleaseKey(KeyCode::D);
    device.PressKey(KeyCode::A);
    Frames();
    // Without the snap the first step would go from 1 to 0.95; instead the value drops to 0 and
    // then takes one step of 0.05 towards the new side.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -3 * kFrame, 1e-5f);
}

TEST_F(InputAxes, SmoothingIgnoresTheTimeScale) {
    // A paused game (time scale 0) still lets menus read a moving axis.
    Time::SetScale(0);
    device.PressKey(KeyCode::W);
    // Thirty frames are half a second of unscaled time, more than the third of a second a full
    // swing takes.
    Frames(30);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1);
}

TEST_F(InputAxes, MouseAxesAreMotionTimesSensitivityAndNotSmoothed) {
    // Sets a starting position and lets its own frame pass, so the next frame's motion is just the
    // difference of 40 and -20. At a sensitivity of 0.1 that reads as 4 and -2.
    device.MovePointer({100, 100});
    Frames();
    device.MovePointer({140, 80});
    device.Scroll(-2);
    Frames();
    EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), 4, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 4, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -2, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse ScrollWheel"), -0.2f, 1e-6f);
    // With no new motion the mouse axes fall straight back to 0, unlike a key axis, which eases
    // down.
    Frames();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
}

TEST_F(InputAxes, CapturedPointerMotionStillTurnsTheView) {
    // Relative motion feeds the axes but leaves the reported pointer position where it was.
    device.MovePointerBy({-30, 10});
    Frames();
    EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), -3, 1e-5f);
    EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), 1, 1e-5f);
    EXPECT_EQ(Input::MousePosition(), Vector2{});
}

TEST_F(InputAxes, VirtualAxisValuesStayUntilChanged) {
    device.SetAxis("Mouse X", 4);
    Frames(3);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 4);  // motion axes are not clamped
    device.SetAxis("Vertical", 0.5f);
    Frames();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);  // analog values are not smoothed
    // The feed of 0.5 is still in force, so the sum is 1.5 before clamping.
    device.PressKey(KeyCode::W);
    Frames();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);  // keys plus feed, clamped
    // A feed holds its value across frames, so it has to be set back to 0 explicitly.
    device.SetAxis("Mouse X", 0);
    Frames();
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), 0);
}

TEST_F(InputAxes, UnknownAxesReadTheirFeedsOrZero) {
    EXPECT_EQ(Input::GetAxis("Rotate Object"), 0);
    device.SetAxis("Rotate Object", -1);
    Frames();
    EXPECT_EQ(Input::GetAxisRaw("Rotate Object"), -1);
    EXPECT_EQ(Input::GetAxis("Rotate Object"), -1);
    // Releasing everything clears axis feeds as well as held keys.
    device.ReleaseAll();
    Frames();
    EXPECT_EQ(Input::GetAxisRaw("Rotate Object"), 0);
}

TEST_F(InputAxes, AddedAxisReplacesOneOfTheSameName) {
    InputAxisSettings lean;
    lean.name = "Vertical";
    lean.positive = KeyCode::E;
    lean.negative = KeyCode::Q;
    input.AddAxis(lean);
    // W belonged to the old axis. Were both bindings still counted, W and Q would cancel to 0
    // instead of giving -1.
    device.PressKey(KeyCode::W);
    device.PressKey(KeyCode::Q);
    Frames();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), -1);
}

// A feed of 0.0005 is treated as no input, while 0.2 comes through unchanged, with nothing
// subtracted for the dead range.
TEST(InputAxisUnit, DeadFeedsReadAsZero) {
    InputAxis axis({"Stick"});
    axis.Update(0, 0.0005f, 0.1f);
    EXPECT_EQ(axis.Raw(), 0);
    axis.Update(0, 0.2f, 0.1f);
    EXPECT_EQ(axis.Raw(), 0.2f);
}

}  // namespace
}  // namespace cw
