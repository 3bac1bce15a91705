#pragma once
// A device that tests and input scripts drive: keys, mouse buttons, the pointer, the
// wheel, typed text, axis values and touches. It posts events to an input system like
// any other source, so what it does shows in the next frame's state.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace cw {

class Input;

class VirtualInputDevice {
public:
    /// A device feeding `input`.
    explicit VirtualInputDevice(Input& input);
    /// A device feeding whichever input system is current when it acts (nothing when none).
    VirtualInputDevice();

    /// Holds a key down (from the next frame on).
    void PressKey(KeyCode key);
    /// Releases a key.
    void ReleaseKey(KeyCode key);
    /// Presses a key in the next frame and releases it in the one after.
    void TapKey(KeyCode key);
    /// Holds mouse button `button` (0 primary); out-of-range buttons are ignored.
    void PressMouseButton(int button);
    /// Releases mouse button `button`.
    void ReleaseMouseButton(int button);
    /// Moves the pointer to `position` (pixels, origin bottom-left); the move counts as pointer motion.
    void MovePointer(Vector2 position);
    /// Adds relative pointer motion without moving the position (as a captured pointer does).
    void MovePointerBy(Vector2 delta);
    /// Turns the wheel by `steps` (positive: away from the user).
    void Scroll(float steps);
    /// Types `text`: it becomes the frame's typed text, and each character that has a key
    /// (letters, digits, space, punctuation) is tapped, as typing on a keyboard does.
    void TypeText(std::string_view text);
    /// Sets the device's contribution to a named axis; it stays until set again (0 removes it).
    void SetAxis(std::string_view axis, float value);
    /// A finger touches the screen at `position`.
    void TouchDown(int fingerId, Vector2 position);
    /// The finger moves.
    void TouchMove(int fingerId, Vector2 position);
    /// The finger is lifted at `position`.
    void TouchUp(int fingerId, Vector2 position);
    /// Releases every key, mouse button and axis value the device holds.
    void ReleaseAll();

private:
    Input* Target() const;
    Input* m_input = nullptr;
    bool m_followCurrent = false;
    int m_feed;
    std::vector<std::string> m_axesSet;  // released by ReleaseAll
};

}  // namespace cw
