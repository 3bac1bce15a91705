/*
 * Translates SDL events into the engine's own input events and applies the engine's cursor state
 * back to SDL. HandleSdlEvent takes one event at a time, maps keys and mouse buttons to KeyCode,
 * flips SDL's downward y, and posts the result to the Input queue with the Platform source, so it
 * shows only once that queue is turned into a frame's state. Window size changes skip the queue
 * and go straight to Display, whose size the position conversions read. In the other direction,
 * the handler set by InstallSdlCursorControl switches SDL's relative mouse mode, which in turn
 * decides how later mouse motion is reported.
 */
#include "engine/input/SdlInput.h"
#include "engine/core/Display.h"

#include <SDL.h>

#include <utility>

#include "engine/input/Input.h"

namespace cw {
namespace {

// The Platform source keeps holds made here apart from those of on-screen controls and scripts, so
// a release from the window ends only the window's own hold on a key.
InputEvent PlatformEvent(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    e.source = InputSource::Platform;
    return e;
}

// SDL numbers the middle button before the right one, while Mouse1 is the secondary button and
// Mouse2 the middle, so the mapping is spelled out instead of computed. Other buttons give None,
// which the caller drops.
KeyCode MouseKey(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        case SDL_BUTTON_X1:
            return KeyCode::Mouse3;
        case SDL_BUTTON_X2:
            return KeyCode::Mouse4;
        default:
            return KeyCode::None;
    }
}

// SDL's y grows downwards from the top row; ours grows upwards from the bottom row.
Vector2 FromWindow(const Input& input, float x, float y) {
    // The extra 1 keeps rows in range: in a window 600 high, SDL's row 0 becomes 599 and its row
    // 599 becomes 0.
    return {x, Display::Size().y - 1 - y};
}

// Finger positions arrive as fractions of the window, not pixels, so they are scaled by the
// display size as well as flipped: (0.25, 0.25) on 800 x 600 gives (200, 450).
Vector2 FromNormalized(const Input& input, float x, float y) {
    const Vector2 size = Display::Size();
    return {x * size.x, (1 - y) * size.y};
}

}  // namespace

// Works in three stages: ASCII codes pass through, runs of consecutive SDL codes are mapped by
// offset, and the rest go through a switch. Unknown keys give None. The offset stage relies on the
// matching KeyCode values being consecutive too.
KeyCode KeyCodeFromSdlKey(int sdlKey) {
    // Printable keys share their ASCII codes with ours.
    if (sdlKey > 0 && sdlKey < 128) {
        // Letters have one code whatever their case, so 'A' (65) becomes 'a' (97).
        if (sdlKey >= 'A' && sdlKey <= 'Z') sdlKey += 'a' - 'A';
        return IsValidKeyCode(sdlKey) ? static_cast<KeyCode>(sdlKey) : KeyCode::None;
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    // F13 needs its own range because SDL's codes for F13 onwards do not follow directly after
    // F12.
    if (sdlKey >= SDLK_F13 && sdlKey <= SDLK_F15)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (sdlKey - SDLK_F13));
    // SDL orders the keypad digits 1 to 9 and then 0, so 0 is left to the switch below.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sdlKey - SDLK_KP_1));
    switch (sdlKey) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::KeypadEquals;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::Numlock;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK:
            return KeyCode::ScrollLock;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_LGUI:
            return KeyCode::LeftWindows;
        case SDLK_RGUI:
            return KeyCode::RightWindows;
        case SDLK_MODE:
            return KeyCode::AltGr;
        case SDLK_HELP:
            return KeyCode::Help;
        case SDLK_PRINTSCREEN:
            return KeyCode::Print;
        case SDLK_SYSREQ:
            return KeyCode::SysReq;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_MENU:
            return KeyCode::Menu;
        case SDLK_CLEAR:
            return KeyCode::Clear;
        default:
            return KeyCode::None;
    }
}

// Returns true when the event was recognised, even if nothing was posted (an unmapped key, an
// auto-repeat), and false for a null pointer or an event left to the caller. `sdlEvent` must point
// to an SDL_Event.
bool HandleSdlEvent(Input& input, const void* sdlEvent) {
    if (!sdlEvent) return false;
    const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
    using T = InputEvent::Type;
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyCodeFromSdlKey(ev.key.keysym.sym);
            if (ev.type == SDL_KEYDOWN) {
                // The typed text carries what the keys mean: erasing and new lines, as
                // text input of common engines does.
                if (key == KeyCode::Backspace || key == KeyCode::Return || key == KeyCode::KeypadEnter) {
                    InputEvent t = PlatformEvent(T::Text);
                    t.text = key == KeyCode::Backspace ? "\b" : "\n";
                    input.Post(std::move(t));
                }
                // This comes after the text is posted, so holding Backspace keeps erasing while
                // the key itself goes down only once.
                if (ev.key.repeat) return true;  // auto-repeat is not a new press
            }
            if (key == KeyCode::None) return true;
            InputEvent e = PlatformEvent(ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp);
            e.key = key;
            input.Post(std::move(e));
            return true;
        }
        case SDL_TEXTINPUT: {
            InputEvent e = PlatformEvent(T::Text);
            // Copies the characters out of the SDL event, since the queued event outlives it.
            e.text = ev.text.text;
            input.Post(std::move(e));
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return true;  // the touch events carry it
            // A captured pointer has no meaningful position, so only the relative motion is sent;
            // yrel is negated to make up positive.
            if (SDL_GetRelativeMouseMode()) {
                InputEvent e = PlatformEvent(T::PointerMotion);
                e.vec = {static_cast<float>(ev.motion.xrel), static_cast<float>(-ev.motion.yrel)};
                input.Post(std::move(e));
            } else {
                InputEvent e = PlatformEvent(T::PointerMove);
                e.vec = FromWindow(input, static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y));
                input.Post(std::move(e));
            }
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return true;
            const KeyCode key = MouseKey(ev.button.button);
            if (key == KeyCode::None) return true;
            InputEvent e = PlatformEvent(ev.type == SDL_MOUSEBUTTONDOWN ? T::KeyDown : T::KeyUp);
            e.key = key;
            input.Post(std::move(e));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // With a flipped ("natural") wheel SDL reports the opposite sign; multiplying by -1
            // restores it, so -1 step becomes 1 and y > 0 still means away from the user.
            const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            InputEvent e = PlatformEvent(T::Scroll);
            e.vec = {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip};
            input.Post(std::move(e));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            InputEvent e = PlatformEvent(ev.type == SDL_FINGERDOWN ? T::TouchDown
                                         : ev.type == SDL_FINGERUP ? T::TouchUp
                                                                   : T::TouchMove);
            e.id = static_cast<int>(ev.tfinger.fingerId);
            e.vec = FromNormalized(input, ev.tfinger.x, ev.tfinger.y);
            input.Post(std::move(e));
            return true;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                ev.window.event == SDL_WINDOWEVENT_RESIZED) {
                // Takes effect at once, so pointer and finger events handled after this one are
                // already converted with the new size.
                Display::SetSize({static_cast<float>(ev.window.data1), static_cast<float>(ev.window.data2)});
                return true;
            }
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has the focus never reach us.
                input.Post(PlatformEvent(T::ReleaseAll));
                return true;
            }
            return false;
        default:
            return false;
    }
}

// The handler captures nothing, so it holds no reference to `input`. A locked pointer is hidden
// whatever `visible` says, and unlocking brings it back only if `visible` is set.
void InstallSdlCursorControl(Input& input) {
    input.SetCursorHandler([](bool locked, bool visible) {
        SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
        SDL_ShowCursor(visible && !locked ? SDL_ENABLE : SDL_DISABLE);
    });
}

}  // namespace cw
