#pragma once
// The input system: keys, mouse buttons, named axes and buttons, typed text, the pointer,
// touches and the cursor. Sources (engine/input/SdlInput.h, the touch controls, the
// virtual device) post events; BeginFrame turns the queued events into this frame's
// state, so every reader sees the same state for the whole frame.
//
// Pointer and touch coordinates are pixels with the origin at the bottom-left corner of
// the screen and y pointing up (row 0 is the bottom row), as common game engines report
// them.
//
// Game code reads the static facade (`Input::GetKey(KeyCode::W)`), which answers from the
// most recently created input system that is still alive; with none, every query reads
// as not pressed / 0.
//
// A press is never lost: a key (or on-screen button, or touch) that goes down and up
// within one frame is reported down (and held) in that frame and up in the next.

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAxis.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/scene/EngineSystem.h"

namespace cw {

class Input final : public EngineSystem {
public:
    /// Creates the system with the default axes and buttons and makes it the current one.
    Input();
    /// Stops being current (the previous system becomes current again).
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    /// The current input system, or null.
    static Input* Current();

    // --- static facade for game code ---
    /// True while the key is held.
    static bool GetKey(KeyCode key);
    /// True in the frame the key went down.
    static bool GetKeyDown(KeyCode key);
    /// Takes this frame's press of `key`: GetKeyDown (and the buttons on it) read false for it
    /// until the next frame, so a press that closed a window does nothing else.
    static void UseKeyDown(KeyCode key);
    /// True in the frame the key went up.
    static bool GetKeyUp(KeyCode key);
    /// True while mouse button `button` (0 primary, 1 secondary, 2 middle) is held.
    static bool GetMouseButton(int button);
    /// True in the frame the mouse button went down.
    static bool GetMouseButtonDown(int button);
    /// True in the frame the mouse button went up.
    static bool GetMouseButtonUp(int button);
    /// Smoothed value of a named axis; an unknown name reads the sum of its feeds (usually 0).
    static float GetAxis(std::string_view name);
    /// Raw value of a named axis; an unknown name reads the sum of its feeds (usually 0).
    static float GetAxisRaw(std::string_view name);
    /// True while any key of the named button (or a control feeding it) is held; false for unknown names.
    static bool GetButton(std::string_view name);
    /// True in a frame in which a key of the named button (or a control feeding it) went down.
    static bool GetButtonDown(std::string_view name);
    /// True in a frame in which a key of the named button (or a control feeding it) went up.
    static bool GetButtonUp(std::string_view name);
    /// True while any key, mouse button or fed button is held.
    static bool AnyKey();
    /// True in a frame in which any key, mouse button or fed button went down.
    static bool AnyKeyDown();
    /// The UTF-8 text typed this frame (backspace as '\b', return as '\n'); empty when none.
    static const std::string& InputString();
    /// Pointer position in pixels (origin bottom-left, y up).
    static Vector2 MousePosition();
    /// Pointer motion of this frame in pixels (y up); also reported while the cursor is locked.
    static Vector2 MouseDelta();
    /// Wheel steps of this frame (y > 0: away from the user).
    static Vector2 MouseScrollDelta();
    /// Number of touches reported this frame.
    static int TouchCount();
    /// Touch `index` of this frame (in the order the fingers went down); a default touch when out of range.
    static Touch GetTouch(int index);
    /// Captures (hides and confines) the pointer, or frees it.
    static void SetCursorLocked(bool locked);
    /// True while the pointer is captured.
    static bool CursorLocked();
    /// Shows or hides the pointer (a locked pointer is hidden whatever this says).
    static void SetCursorVisible(bool visible);
    /// The visibility flag set with SetCursorVisible.
    static bool CursorVisible();
    /// While set, the game shows a screen that needs the pointer (a pause menu): a click
    /// does not capture a pointer the player freed with Escape.
    static void SetCursorKeptFree(bool keptFree);
    static bool CursorKeptFree();

    // --- sources ---
    /// Queues an event for the next frame's state.
    void Post(InputEvent event);
    /// Called with (locked, visible) whenever the cursor state changes (the window applies it).
    void SetCursorHandler(std::function<void(bool locked, bool visible)> handler);
    /// A fresh feeder id for a control that feeds axes (ids below 16 are reserved).
    static int NewFeedId();

    // --- configuration ---
    /// Adds an axis, replacing one of the same name.
    void AddAxis(InputAxisSettings settings);
    /// Adds a named button held by any of `keys`, replacing one of the same name.
    void AddButton(std::string name, std::vector<KeyCode> keys);
    /// True when an axis of that name is defined.
    bool HasAxis(std::string_view name) const;
    /// True when a button of that name is defined.
    bool HasButton(std::string_view name) const;
    /// Removes every axis.
    void ClearAxes() { m_axes.clear(); }
    /// Removes every named button.
    void ClearButtons() { m_buttons.clear(); }

    // --- the frame ---
    /// Builds this frame's state from the queued events (smoothing over the unscaled frame time).
    void BeginFrame() override;
    /// Builds the next frame's state from the queued events, smoothing axes over `dt` seconds.
    void Update(float dt);
    /// Number of events waiting (including delayed ones).
    size_t PendingEvents() const { return m_queue.size(); }

private:
    struct KeyHold {
        uint8_t sources = 0;   // bit per InputSource (Platform, Virtual)
        uint16_t touches = 0;  // on-screen controls holding it
        bool Held() const { return sources != 0 || touches != 0; }
    };
    struct NamedButton {
        std::string name;
        std::vector<KeyCode> keys;
    };
    struct FedButton {
        std::string name;
        KeyHold hold;
        bool down = false;
        bool up = false;
    };
    struct Feed {
        int feed = 0;
        std::string axis;
        float value = 0;
    };

    bool KeyHeld(KeyCode key) const;
    bool KeyWentDown(KeyCode key) const;
    bool KeyWentUp(KeyCode key) const;
    const InputAxis* FindAxis(std::string_view name) const;
    const NamedButton* FindButton(std::string_view name) const;
    const FedButton* FindFedButton(std::string_view name) const;
    FedButton& FedButtonFor(const std::string& name);
    float FeedSum(std::string_view axis) const;
    /// Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& e);
    bool Press(KeyHold& hold, InputSource source);
    bool Release(KeyHold& hold, InputSource source);
    void ReleaseAllFrom(InputSource source);
    void NotifyCursor();

    std::vector<InputEvent> m_queue;
    std::array<KeyHold, kKeyCodeCount> m_keys{};
    std::bitset<kKeyCodeCount> m_down;
    std::bitset<kKeyCodeCount> m_up;
    std::vector<InputAxis> m_axes;
    std::vector<NamedButton> m_buttons;
    std::vector<FedButton> m_fedButtons;
    std::vector<Feed> m_feeds;
    std::string m_text;
    Vector2 m_pointer;
    Vector2 m_pointerDelta;
    Vector2 m_scroll;
    std::vector<Touch> m_touches;
    std::vector<int> m_touchesBegun;  // ids that began this frame
    bool m_cursorLocked = false;
    bool m_cursorVisible = true;
    bool m_cursorKeptFree = false;
    std::function<void(bool, bool)> m_cursorHandler;
    Input* m_previous = nullptr;
};

}  // namespace cw
