/*
 * Turns each call into input events marked as virtual and posts them to an input system. Every
 * action asks Target for its receiver, and without one it does nothing. The device remembers only
 * the names of axes it gave a nonzero value, under its own feed id, so that ReleaseAll can take
 * those values back.
 */
#include "engine/input/VirtualInputDevice.h"

#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace cw {
namespace {

InputEvent Event(InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    e.source = InputSource::Virtual;
    return e;
}

}  // namespace

// The device keeps a plain pointer and does not own the input system, which must outlive every
// call made on the device.
VirtualInputDevice::VirtualInputDevice(Input& input) : m_input(&input), m_feed(Input::NewFeedId()) {}
VirtualInputDevice::VirtualInputDevice() : m_followCurrent(true), m_feed(Input::NewFeedId()) {}

// Looked up anew for each action, so a following device may press a key on one input system and
// release it on another if the current one changes in between.
Input* VirtualInputDevice::Target() const {
    return m_followCurrent ? Input::Current() : m_input;
}

void VirtualInputDevice::PressKey(KeyCode key) {
    if (Input* in = Target()) {
        InputEvent e = Event(InputEvent::Type::KeyDown);
        e.key = key;
        in->Post(std::move(e));
    }
}

void VirtualInputDevice::ReleaseKey(KeyCode key) {
    if (Input* in = Target()) {
        InputEvent e = Event(InputEvent::Type::KeyUp);
        e.key = key;
        in->Post(std::move(e));
    }
}

// Both events are posted at once. The delay of one frame on the release keeps the key down for a
// frame; the receiver is fetched once so that both reach the same input system.
void VirtualInputDevice::TapKey(KeyCode key) {
    Input* in = Target();
    if (!in) return;
    InputEvent down = Event(InputEvent::Type::KeyDown);
    down.key = key;
    InputEvent up = Event(InputEvent::Type::KeyUp);
    up.key = key;
    up.delayFrames = 1;
    in->Post(std::move(down));
    in->Post(std::move(up));
}

// Mouse buttons travel as key codes, so this shares the path of PressKey; None marks a button
// without a code.
void VirtualInputDevice::PressMouseButton(int button) {
    if (const KeyCode k = MouseButtonKey(button); k != KeyCode::None) PressKey(k);
}

void VirtualInputDevice::ReleaseMouseButton(int button) {
    if (const KeyCode k = MouseButtonKey(button); k != KeyCode::None) ReleaseKey(k);
}

void VirtualInputDevice::MovePointer(Vector2 position) {
    if (Input* in = Target()) {
        InputEvent e = Event(InputEvent::Type::PointerMove);
        e.vec = position;
        in->Post(std::move(e));
    }
}

void VirtualInputDevice::MovePointerBy(Vector2 delta) {
    if (Input* in = Target()) {
        InputEvent e = Event(InputEvent::Type::PointerMotion);
        e.vec = delta;
        in->Post(std::move(e));
    }
}

void VirtualInputDevice::Scroll(float steps) {
    if (Input* in = Target()) {
        InputEvent e = Event(InputEvent::Type::Scroll);
        // Wheel steps go into the vertical component; the horizontal one stays 0.
        e.vec = {0, steps};
        in->Post(std::move(e));
    }
}

// The whole text goes out as one event, followed by the key taps. For "hello" the text event
// carries five characters, but only h, e, l and o are tapped.
void VirtualInputDevice::TypeText(std::string_view text) {
    Input* in = Target();
    if (!in || text.empty()) return;
    InputEvent e = Event(InputEvent::Type::Text);
    e.text = std::string(text);
    in->Post(std::move(e));
    // All taps of one call share the same press and release frames, so a repeated key could not
    // show as a second press. The order is that of first appearance.
    std::vector<KeyCode> tapped;
    for (char c : text) {
        const KeyCode k = KeyCodeForCharacter(c);
        if (k == KeyCode::None) continue;
        bool seen = false;
        for (KeyCode t : tapped) seen = seen || t == k;
        if (!seen) tapped.push_back(k);
    }
    for (KeyCode k : tapped) TapKey(k);
}

void VirtualInputDevice::SetAxis(std::string_view axis, float value) {
    if (Input* in = Target()) {
        InputEvent e = Event(InputEvent::Type::AxisFeed);
        e.text = std::string(axis);
        e.value = value;
        e.feed = m_feed;
        in->Post(std::move(e));
        bool known = false;
        for (const std::string& a : m_axesSet) known = known || a == axis;
        // A name is recorded once and stays after the axis returns to 0; ReleaseAll then merely
        // posts another zero. An axis only ever set to 0 needs no release.
        if (!known && value != 0) m_axesSet.emplace_back(axis);
    }
}

void VirtualInputDevice::TouchDown(int fingerId, Vector2 position) {
    if (Input* in = Target()) {
        InputEvent e = Event(InputEvent::Type::TouchDown);
        e.id = fingerId;
        e.vec = position;
        in->Post(std::move(e));
    }
}

void VirtualInputDevice::TouchMove(int fingerId, Vector2 position) {
    if (Input* in = Target()) {
        InputEvent e = Event(InputEvent::Type::TouchMove);
        e.id = fingerId;
        e.vec = position;
        in->Post(std::move(e));
    }
}

void VirtualInputDevice::TouchUp(int fingerId, Vector2 position) {
    if (Input* in = Target()) {
        InputEvent e = Event(InputEvent::Type::TouchUp);
        e.id = fingerId;
        e.vec = position;
        in->Post(std::move(e));
    }
}

void VirtualInputDevice::ReleaseAll() {
    Input* in = Target();
    // Returning before the exchange keeps the axis names, so a later call with a receiver can
    // still release them.
    if (!in) return;
    in->Post(Event(InputEvent::Type::ReleaseAll));
    // The exchange empties the list while its old content is walked, so a second call posts no
    // axis events. The event's value is left at its default.
    for (const std::string& axis : std::exchange(m_axesSet, {})) {
        InputEvent e = Event(InputEvent::Type::AxisFeed);
        e.text = axis;
        e.feed = m_feed;
        in->Post(std::move(e));
    }
}

}  // namespace cw
