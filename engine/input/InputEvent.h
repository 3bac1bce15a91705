#pragma once
// A raw input event queued for the input system; the system turns the queue into the
// state of the next frame. Sources (the SDL window, the touch controls, the virtual
// device) only ever post events, so every source takes effect at the same point of
// the frame.

#include <cstdint>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace cw {

/// Who posted an event. A key stays held while any source holds it, so releasing an
/// on-screen button does not release the same key held on the keyboard.
enum class InputSource : uint8_t {
    Platform = 0,  // the window's keyboard and mouse
    Virtual = 1,   // tests and input scripts
    Touch = 2,     // on-screen controls (several may hold one key)
};
inline constexpr int kInputSourceCount = 3;

struct InputEvent {
    enum class Type : uint8_t {
        KeyDown,        // key
        KeyUp,          // key
        ButtonDown,     // text = named button (fed directly, without a key)
        ButtonUp,       // text = named button
        Text,           // text = UTF-8 typed text
        PointerMove,    // vec = new position; pointer motion = vec - previous position
        PointerMotion,  // vec = relative motion only (a captured pointer)
        Scroll,         // vec = wheel steps (y > 0 away from the user)
        AxisFeed,       // text = axis name, value, feed = feeder id; the value stays until fed again
        TouchDown,      // id, vec = position
        TouchMove,      // id, vec = position
        TouchUp,        // id, vec = position
        TouchCancel,    // id
        ReleaseAll,     // releases every key and button the source holds (focus lost)
    };
    Type type = Type::KeyDown;
    InputSource source = InputSource::Virtual;
    KeyCode key = KeyCode::None;
    int id = 0;
    int feed = 0;
    float value = 0;
    Vector2 vec;
    std::string text;
    /// Frames to wait before the event takes effect (a tap's release comes one frame later).
    int delayFrames = 0;
};

}  // namespace cw
