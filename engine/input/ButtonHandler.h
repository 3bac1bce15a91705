#pragma once
// An on-screen button of the touch controls. Its widget calls SetDownState / SetUpState
// on press and release (or OnPointerDown / OnPointerUp, which do the same). While down
// it holds a key code and/or a named button in the current input system, so game code
// that reads keys and buttons works the same with on-screen controls.

#include <functional>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace cw {

enum class ButtonState : uint8_t { Down = 0, Up = 1 };

class ButtonHandler {
public:
    /// A button that feeds nothing (read its State directly).
    ButtonHandler() = default;
    /// A button that holds `key` while down.
    explicit ButtonHandler(KeyCode key) : m_key(key) {}
    /// A button that holds the named button `buttonName` (e.g. "Jump") while down.
    explicit ButtonHandler(std::string buttonName) : m_buttonName(std::move(buttonName)) {}
    /// A button that holds both.
    ButtonHandler(KeyCode key, std::string buttonName) : m_key(key), m_buttonName(std::move(buttonName)) {}
    /// Releases what it holds.
    ~ButtonHandler();
    ButtonHandler(const ButtonHandler&) = delete;
    ButtonHandler& operator=(const ButtonHandler&) = delete;

    /// Presses the button: State becomes Down, the key is held and OnButtonDown runs (once per press).
    void SetDownState();
    /// Releases the button.
    void SetUpState();
    /// Widget hook: the pointer went down on the button.
    void OnPointerDown(Vector2 position) { SetDownState(); }
    /// Widget hook: the pointer moved while down (the button stays down until released).
    void OnDrag(Vector2 position) {}
    /// Widget hook: the pointer was released.
    void OnPointerUp() { SetUpState(); }

    /// Down while pressed, else Up.
    ButtonState State() const { return m_state; }
    KeyCode Key() const { return m_key; }
    const std::string& ButtonName() const { return m_buttonName; }

    /// Runs when the button goes down.
    std::function<void()> OnButtonDown;

private:
    void PostHold(bool down) const;

    KeyCode m_key = KeyCode::None;
    std::string m_buttonName;
    ButtonState m_state = ButtonState::Up;
};

}  // namespace cw
