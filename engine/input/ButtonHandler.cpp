/*
 * Turns presses of an on-screen button into the same key and named-button events that other input
 * produces. SetDownState and SetUpState act only on a change of state, so each posted press is
 * matched by one release. PostHold sends the events to whichever Input is current at that moment.
 */
#include "engine/input/ButtonHandler.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace cw {

ButtonHandler::~ButtonHandler() {
    // A button removed while pressed must not leave its key held for ever.
    if (m_state == ButtonState::Down) PostHold(false);
}

void ButtonHandler::SetDownState() {
    if (m_state == ButtonState::Down) return;
    m_state = ButtonState::Down;
    // The hold is posted before the callback, so a callback that throws still leaves a pressed
    // button that SetUpState can release.
    PostHold(true);
    if (!OnButtonDown) return;
    try {
        OnButtonDown();
    } catch (const std::exception& e) {
        Log::Error(std::string("[ButtonHandler] - The button-down callback failed: ") + e.what(),
                   m_buttonName);
    } catch (...) {
        Log::Error("[ButtonHandler] - The button-down callback failed.", m_buttonName);
    }
}

void ButtonHandler::SetUpState() {
    if (m_state == ButtonState::Up) return;
    m_state = ButtonState::Up;
    PostHold(false);
}

void ButtonHandler::PostHold(bool down) const {
    Input* in = Input::Current();
    // Without an input system the events are dropped, but the button's state has still changed.
    if (!in) return;
    if (m_key != KeyCode::None) {
        InputEvent e;
        e.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.source = InputSource::Touch;
        e.key = m_key;
        in->Post(std::move(e));
    }
    // Independent of the key: a button with both posts two events per press.
    if (!m_buttonName.empty()) {
        InputEvent e;
        e.type = down ? InputEvent::Type::ButtonDown : InputEvent::Type::ButtonUp;
        e.source = InputSource::Touch;
        e.text = m_buttonName;
        in->Post(std::move(e));
    }
}

}  // namespace cw
