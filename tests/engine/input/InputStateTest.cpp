/*
 * Tests how posted events become the per-frame state that the static Input functions report. Most
 * tests queue events through the fixture's device or Input::Post, step the engine with Frames()
 * and then read, because a posted event shows only once a frame has taken it in. Presses are
 * tracked by source, and a press and release that arrive together are spread over two frames. The
 * last two tests do without the fixture, since they check what the functions return when no Input
 * exists and which instance is current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/input/InputFixture.h"

namespace cw {
namespace {

using test::InputFixture;

// What the facade reported for one key in one frame.
struct KeyFrame {
    // down and up are edges, true for a single frame; held is the level between them and is
    // already false in the frame that reports up.
    bool down, held, up;
    bool operator==(const KeyFrame&) const = default;
};

// Goes through the static functions that game code uses, so it shows the state of the last stepped
// frame.
KeyFrame Read(KeyCode key) {
    return {Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key)};
}

// Found by gtest through argument-dependent lookup, so a failed comparison prints the three flags
// by name instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const KeyFrame& k) {
    return os << "{down " << k.down << ", held " << k.held << ", up " << k.up << "}";
}

class InputState : public InputFixture {};

// Follows one press through four frames: down and held, held only, up, idle. AnyKeyDown goes with
// the edge and AnyKey with the level.
TEST_F(InputState, DownHeldUpAcrossFrames) {
    device.PressKey(KeyCode::E);
    Frames();
    EXPECT_EQ(Read(KeyCode::E), (KeyFrame{true, true, false}));
    EXPECT_TRUE(Input::AnyKeyDown());
    Frames();
    EXPECT_EQ(Read(KeyCode::E), (KeyFrame{false, true, false}));
    EXPECT_FALSE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::AnyKey());
    device.ReleaseKey(KeyCode::E);
    Frames();
    EXPECT_EQ(Read(KeyCode::E), (KeyFrame{false, false, true}));
    Frames();
    EXPECT_EQ(Read(KeyCode::E), (KeyFrame{false, false, false}));
    EXPECT_FALSE(Input::AnyKey());
}

TEST_F(InputState, StateIsTheSameForTheWholeFrame) {
    // Components read input in Update; an event posted during the frame must not change
    // what the rest of the frame sees.
    struct Reader : Component {
        // Must be set before the first Frames(), because Update posts through it.
        Input* in = nullptr;
        std::vector<bool> seen;
        void Update() override {
            seen.push_back(Input::GetKey(KeyCode::Space));
            InputEvent e;
            e.type = InputEvent::Type::KeyDown;
            e.key = KeyCode::Space;
            in->Post(e);
            // Read again right after the post: the new event must stay queued until the next
            // frame.
            seen.push_back(Input::GetKey(KeyCode::Space));
        }
    };
    auto& reader = Make("reader").AddComponent<Reader>();
    reader.in = &input;
    Frames();
    Frames();
    // Two reads per frame: both false in the first, both true in the second, which sees the press
    // posted during the first.
    EXPECT_EQ(reader.seen, (std::vector<bool>{false, false, true, true}));
}

TEST_F(InputState, PressAndReleaseInOneFrameIsNotLost) {
    device.PressKey(KeyCode::Space);
    device.ReleaseKey(KeyCode::Space);
    Frames();
    // The release is held back for a frame. Applied at once, it would cancel the press before a
    // component could see it.
    EXPECT_EQ(Read(KeyCode::Space), (KeyFrame{true, true, false}));
    Frames();
    EXPECT_EQ(Read(KeyCode::Space), (KeyFrame{false, false, true}));
}

// One TapKey call covers both halves, with no release from the caller. The third frame checks that
// nothing of the tap remains.
TEST_F(InputState, TapIsDownOneFrameAndUpTheNext) {
    device.TapKey(KeyCode::E);
    Frames();
    EXPECT_EQ(Read(KeyCode::E), (KeyFrame{true, true, false}));
    Frames();
    EXPECT_EQ(Read(KeyCode::E), (KeyFrame{false, false, true}));
    Frames();
    EXPECT_EQ(Read(KeyCode::E), (KeyFrame{false, false, false}));
}

TEST_F(InputState, KeyHeldBySeveralSourcesStaysHeldUntilAllRelease) {
    InputEvent keyboard;
    // A different source from the virtual device's, so the two presses of Space below count as two
    // holders.
    keyboard.source = InputSource::Platform;
    keyboard.type = InputEvent::Type::KeyDown;
    keyboard.key = KeyCode::Space;
    input.Post(keyboard);
    device.PressKey(KeyCode::Space);
    Frames();
    device.ReleaseKey(KeyCode::Space);
    Frames();
    // Only one of the two holders has let go, so the key is still held and no up edge is reported.
    EXPECT_EQ(Read(KeyCode::Space), (KeyFrame{false, true, false}));
    keyboard.type = InputEvent::Type::KeyUp;
    input.Post(keyboard);
    Frames();
    EXPECT_EQ(Read(KeyCode::Space), (KeyFrame{false, false, true}));
}

TEST_F(InputState, RepeatedDownFromOneSourceNeedsOnlyOneUp) {
    // Auto-repeat or a doubled event must not leave a key stuck.
    device.PressKey(KeyCode::W);
    Frames();
    // The same source pressing again adds no second holder and gives no new down edge, so the
    // single release below is enough.
    device.PressKey(KeyCode::W);
    Frames();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::W));
    device.ReleaseKey(KeyCode::W);
    Frames();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(InputState, FocusLossReleasesThePlatformKeys) {
    InputEvent e;
    e.source = InputSource::Platform;
    e.type = InputEvent::Type::KeyDown;
    e.key = KeyCode::W;
    input.Post(e);
    device.PressKey(KeyCode::D);
    Frames();
    // The event is reused and still carries the Platform source, which limits the release to keys
    // held by that source.
    e.type = InputEvent::Type::ReleaseAll;
    input.Post(e);
    Frames();
    EXPECT_EQ(Read(KeyCode::W), (KeyFrame{false, false, true}));
    EXPECT_TRUE(Input::GetKey(KeyCode::D));  // another source's key is not touched
}

TEST_F(InputState, MouseButtonsAreKeys) {
    device.PressMouseButton(0);
    device.PressMouseButton(9);  // no such button: ignored
    Frames();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The button number and the key code are two ways to read the same state.
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    // A number outside the range reads as false, in line with the press of button 9 being ignored.
    EXPECT_FALSE(Input::GetMouseButton(9));
    device.ReleaseMouseButton(0);
    Frames();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputState, NamedButtonsFollowTheirKeys) {
    // Either key is enough to hold the button; the test presses only the second one.
    input.AddButton("Interact", {KeyCode::E, KeyCode::Mouse1});
    device.PressMouseButton(1);
    Frames();
    EXPECT_TRUE(Input::GetButtonDown("Interact"));
    EXPECT_TRUE(Input::GetButton("Interact"));
    EXPECT_TRUE(Input::GetButton("Fire2"));  // a default button on the same mouse button
    EXPECT_FALSE(Input::GetButton("Jump"));
    // An unknown name reads as not pressed and raises no error.
    EXPECT_FALSE(Input::GetButton("No Such Button"));
    device.ReleaseMouseButton(1);
    Frames();
    EXPECT_TRUE(Input::GetButtonUp("Interact"));
    EXPECT_FALSE(Input::GetButton("Interact"));
}

TEST_F(InputState, TextTypedThisFrameOnly) {
    device.TypeText("3");
    Frames();
    EXPECT_EQ(Input::InputString(), "3");
    // Typing presses the key too, so "a key went down and the text is a digit" holds.
    EXPECT_TRUE(Input::AnyKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha3));
    Frames();
    EXPECT_EQ(Input::InputString(), "");
    // The key press that came with the typing is let go by itself in the next frame, with no
    // ReleaseKey.
    EXPECT_FALSE(Input::GetKey(KeyCode::Alpha3));

    // Text from several calls before one frame is joined in call order, and a character outside
    // ASCII must come through whole.
    device.TypeText("ab");
    device.TypeText("ä");
    Frames();
    EXPECT_EQ(Input::InputString(), "abä");
}

TEST_F(InputState, PointerPositionMotionAndScroll) {
    // Given a frame of its own, so that the motion checked below starts from (100, 50) and not
    // from the pointer's first position.
    device.MovePointer({100, 50});
    Frames();
    device.MovePointer({110, 40});
    device.Scroll(1);
    Frames();
    EXPECT_EQ(Input::MousePosition(), (Vector2{110, 40}));
    // Motion is new minus old position: (110 - 100, 40 - 50) = (10, -10).
    EXPECT_EQ(Input::MouseDelta(), (Vector2{10, -10}));
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 1}));
    // With no new events the position stays, while motion and scroll fall back to zero; otherwise
    // the view would keep turning with the mouse at rest.
    Frames();
    EXPECT_EQ(Input::MousePosition(), (Vector2{110, 40}));
    EXPECT_EQ(Input::MouseDelta(), Vector2{});
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2{});
}

// GetTouch takes an index from 0 to TouchCount() - 1, not a finger id: finger 7 is found at index
// 0 as the only touch.
TEST_F(InputState, TouchesGoThroughTheirPhases) {
    device.TouchDown(7, {10, 10});
    Frames();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    device.TouchMove(7, {15, 12});
    Frames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The change since the last frame: (15 - 10, 12 - 10) = (5, 2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{5, 2}));
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{15, 12}));
    Frames();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2{});
    device.TouchUp(7, {15, 12});
    Frames();
    // A lifted finger is still listed for one frame, so that code polling the touches can see
    // Ended before the entry goes away.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: a default touch
    EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);
}

// As with keys, both events arrive before one frame, and Ended waits for the next so that Began is
// seen.
TEST_F(InputState, QuickTapOnTheScreenIsSeenBeganThenEnded) {
    device.TouchDown(1, {5, 5});
    device.TouchUp(1, {5, 5});
    Frames();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frames();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputState, CursorChangesReachThePlatform) {
    std::vector<std::pair<bool, bool>> calls;
    // The handler is called at once with the present state, which gives the first expected entry,
    // {false, true}. After that it runs once for each real change, with both flags passed each
    // time.
    input.SetCursorHandler([&](bool locked, bool visible) { calls.emplace_back(locked, visible); });
    Input::SetCursorLocked(true);
    Input::SetCursorLocked(true);  // no change, no call
    Input::SetCursorVisible(false);
    Input::SetCursorLocked(false);
    EXPECT_FALSE(Input::CursorLocked());
    EXPECT_FALSE(Input::CursorVisible());
    const std::vector<std::pair<bool, bool>> expected = {
        {false, true}, {true, true}, {true, false}, {false, false}};
    EXPECT_EQ(calls, expected);
}

TEST(InputWithoutSystem, EverythingReadsAsIdle) {
    // A precondition as well as a check: an Input still alive from elsewhere would make the reads
    // below meaningless.
    ASSERT_EQ(Input::Current(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_EQ(Input::TouchCount(), 0);
    // Without a system there is nowhere to keep the setting, so the call has no effect and the
    // cursor reads as unlocked.
    Input::SetCursorLocked(true);
    EXPECT_FALSE(Input::CursorLocked());
    VirtualInputDevice followsCurrent;
    followsCurrent.PressKey(KeyCode::W);  // nowhere to go: nothing happens
}

TEST(InputCurrent, TheNewestLiveSystemIsCurrent) {
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto outer = std::make_unique<Input>();
    {
        // Its scope ends before outer's does, and Current() must then go back to outer instead of
        // keeping a dangling pointer.
        Input inner;
        EXPECT_EQ(Input::Current(), &inner);
    }
    EXPECT_EQ(Input::Current(), outer.get());
    outer.reset();
    EXPECT_EQ(Input::Current(), nullptr);
}

}  // namespace
}  // namespace cw
