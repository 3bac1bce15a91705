/*
 * Turns queued input events into a per-frame state that game code polls through static functions.
 * Sources call Post, which just stores the event; once per frame BeginFrame runs Update, which
 * clears last frame's edges, applies the queue through Apply and then computes the axes. Presses
 * and releases therefore show up for one frame, and an event that cannot be shown yet goes back
 * into the queue for the next. The static functions read the instance in s_current and give
 * neutral answers when there is none. Held state is tracked per source, so a key stays down until
 * its last holder lets go.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/scene/Time.h"

namespace cw {
namespace {

// The most recently constructed Input that is still in charge; its m_previous leads back to the
// one before it.
Input* s_current = nullptr;
// Shared between instances, so feed ids do not repeat from one Input to another.
std::atomic<int> s_nextFeedId{16};
// Lets InputString return a reference even when no Input exists.
const std::string kEmpty;

// Maps a key to its array slot, or -1 for zero, negative or too large values. Callers must check
// for -1 before indexing.
int Index(KeyCode key) {
    const int i = static_cast<int>(key);
    return i > 0 && i < kKeyCodeCount ? i : -1;
}

// Source value 3 becomes 0x08. The mask has eight bits, so a source value must stay below 8 to be
// recorded.
uint8_t Bit(InputSource source) {
    return static_cast<uint8_t>(1u << static_cast<unsigned>(source));
}

// What an event is about, so that once one event about a key, button or touch has to
// wait for the next frame, later events about the same thing wait too (keeping order).
struct Subject {
    int kind = 0;  // 0 none, 1 key, 2 touch, 3 button
    int id = 0;
    std::string name;
    bool operator==(const Subject& o) const { return kind == o.kind && id == o.id && name == o.name; }
};

// A down and an up of the same thing give equal subjects, whatever their source, which is what
// keeps them in order. Events of kind 0, such as text or scroll, do not hold back later ones.
Subject SubjectOf(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            return {1, static_cast<int>(e.key), {}};
        case T::TouchDown:
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel:
            return {2, e.id, {}};
        case T::ButtonDown:
        case T::ButtonUp:
            return {3, 0, e.text};
        default:
            return {};
    }
}

}  // namespace

// m_previous is initialized before the body overwrites s_current, so the outer instance can be
// restored on destruction.
Input::Input() : m_previous(s_current) {
    s_current = this;
    // The platform axes and buttons that common engines define by default.
    AddAxis({"Horizontal", AxisKind::Keys, KeyCode::RightArrow, KeyCode::LeftArrow, KeyCode::D, KeyCode::A});
    AddAxis({"Vertical", AxisKind::Keys, KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::W, KeyCode::S});
    // One settings object serves three axes: AddAxis takes it by value, so changing kind and name
    // afterwards leaves the axes already added alone, while the sensitivity carries over.
    InputAxisSettings motion;
    motion.sensitivity = 0.1f;
    motion.kind = AxisKind::PointerX;
    motion.name = "Mouse X";
    AddAxis(motion);
    motion.kind = AxisKind::PointerY;
    motion.name = "Mouse Y";
    AddAxis(motion);
    motion.kind = AxisKind::ScrollWheel;
    motion.name = "Mouse ScrollWheel";
    AddAxis(motion);
    AddButton("Fire1", {KeyCode::LeftControl, KeyCode::Mouse0});
    AddButton("Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1});
    AddButton("Fire3", {KeyCode::LeftShift, KeyCode::Mouse2});
    AddButton("Jump", {KeyCode::Space});
    AddButton("Submit", {KeyCode::Return, KeyCode::KeypadEnter});
    AddButton("Cancel", {KeyCode::Escape});
}

Input::~Input() {
    if (s_current == this) s_current = m_previous;
}

Input* Input::Current() {
    return s_current;
}

// --- facade ---

bool Input::GetKey(KeyCode key) {
    return s_current && s_current->KeyHeld(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return s_current && s_current->KeyWentDown(key);
}
// Clears just the press edge, so later GetKeyDown calls this frame return false while GetKey still
// reports the key as held.
void Input::UseKeyDown(KeyCode key) {
    if (!s_current) return;
    if (const int i = Index(key); i >= 0) s_current->m_down.reset(static_cast<size_t>(i));
}
bool Input::GetKeyUp(KeyCode key) {
    return s_current && s_current->KeyWentUp(key);
}
bool Input::GetMouseButton(int button) {
    return GetKey(MouseButtonKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseButtonKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseButtonKey(button));
}

// A configured axis already had its feeds passed in by Update. A name without an axis falls back
// to the plain sum of its feeds, which is 0 when nothing feeds it.
float Input::GetAxis(std::string_view name) {
    if (!s_current) return 0;
    if (const InputAxis* a = s_current->FindAxis(name)) return a->Smoothed();
    return s_current->FeedSum(name);
}

float Input::GetAxisRaw(std::string_view name) {
    if (!s_current) return 0;
    if (const InputAxis* a = s_current->FindAxis(name)) return a->Raw();
    return s_current->FeedSum(name);
}

// A name can be fed directly, mapped to keys, or both; either one being held is enough.
bool Input::GetButton(std::string_view name) {
    if (!s_current) return false;
    if (const FedButton* f = s_current->FindFedButton(name); f && f->hold.Held()) return true;
    if (const NamedButton* b = s_current->FindButton(name))
        for (KeyCode k : b->keys)
            if (s_current->KeyHeld(k)) return true;
    return false;
}

bool Input::GetButtonDown(std::string_view name) {
    if (!s_current) return false;
    if (const FedButton* f = s_current->FindFedButton(name); f && f->down) return true;
    if (const NamedButton* b = s_current->FindButton(name))
        for (KeyCode k : b->keys)
            if (s_current->KeyWentDown(k)) return true;
    return false;
}

bool Input::GetButtonUp(std::string_view name) {
    if (!s_current) return false;
    if (const FedButton* f = s_current->FindFedButton(name); f && f->up) return true;
    if (const NamedButton* b = s_current->FindButton(name))
        for (KeyCode k : b->keys)
            if (s_current->KeyWentUp(k)) return true;
    return false;
}

bool Input::AnyKey() {
    if (!s_current) return false;
    for (const KeyHold& k : s_current->m_keys)
        if (k.Held()) return true;
    for (const FedButton& f : s_current->m_fedButtons)
        if (f.hold.Held()) return true;
    return false;
}

// Mouse buttons are key codes too, so m_down covers them; fed buttons keep their own edge flag.
bool Input::AnyKeyDown() {
    if (!s_current) return false;
    if (s_current->m_down.any()) return true;
    for (const FedButton& f : s_current->m_fedButtons)
        if (f.down) return true;
    return false;
}

// The text behind the reference is cleared by the next Update, so copy it to keep it longer.
const std::string& Input::InputString() {
    return s_current ? s_current->m_text : kEmpty;
}
Vector2 Input::MousePosition() {
    return s_current ? s_current->m_pointer : Vector2{};
}
Vector2 Input::MouseDelta() {
    return s_current ? s_current->m_pointerDelta : Vector2{};
}
Vector2 Input::MouseScrollDelta() {
    return s_current ? s_current->m_scroll : Vector2{};
}
int Input::TouchCount() {
    return s_current ? static_cast<int>(s_current->m_touches.size()) : 0;
}

Touch Input::GetTouch(int index) {
    if (!s_current || index < 0 || index >= TouchCount()) return {};
    return s_current->m_touches[static_cast<size_t>(index)];
}

// Returning early when nothing changes spares the cursor handler a redundant call.
void Input::SetCursorLocked(bool locked) {
    if (!s_current || s_current->m_cursorLocked == locked) return;
    s_current->m_cursorLocked = locked;
    s_current->NotifyCursor();
}

bool Input::CursorLocked() {
    return s_current && s_current->m_cursorLocked;
}

void Input::SetCursorVisible(bool visible) {
    if (!s_current || s_current->m_cursorVisible == visible) return;
    s_current->m_cursorVisible = visible;
    s_current->NotifyCursor();
}

// Without an Input the cursor counts as visible, unlike the other queries, which answer false or
// zero.
bool Input::CursorVisible() {
    return !s_current || s_current->m_cursorVisible;
}

// Does not call the cursor handler: this flag is kept for others to query and changes neither lock
// nor visibility.
void Input::SetCursorKeptFree(bool keptFree) {
    if (s_current) s_current->m_cursorKeptFree = keptFree;
}

bool Input::CursorKeptFree() {
    return s_current && s_current->m_cursorKeptFree;
}

// --- sources and configuration ---

void Input::Post(InputEvent event) {
    m_queue.push_back(std::move(event));
}

// Calls the new handler at once, so it starts in step with the current lock and visibility.
void Input::SetCursorHandler(std::function<void(bool, bool)> handler) {
    m_cursorHandler = std::move(handler);
    NotifyCursor();
}

int Input::NewFeedId() {
    return s_nextFeedId.fetch_add(1);
}

// A name identifies one axis: adding it again replaces the old axis in place, including its
// accumulated state. This is how a game overrides the defaults from the constructor.
void Input::AddAxis(InputAxisSettings settings) {
    for (InputAxis& a : m_axes)
        if (a.Settings().name == settings.name) {
            a = InputAxis(std::move(settings));
            return;
        }
    m_axes.emplace_back(std::move(settings));
}

void Input::AddButton(std::string name, std::vector<KeyCode> keys) {
    for (NamedButton& b : m_buttons)
        if (b.name == name) {
            b.keys = std::move(keys);
            return;
        }
    m_buttons.push_back({std::move(name), std::move(keys)});
}

bool Input::HasAxis(std::string_view name) const {
    return FindAxis(name) != nullptr;
}
bool Input::HasButton(std::string_view name) const {
    return FindButton(name) != nullptr;
}

// --- the frame ---

void Input::BeginFrame() {
    Update(Time::UnscaledDelta());
}

// The order matters: edges are cleared before events set new ones, and axes come last because they
// read the keys, pointer and feeds those events changed.
void Input::Update(float dt) {
    m_down.reset();
    m_up.reset();
    m_text.clear();
    m_pointerDelta = {};
    m_scroll = {};
    m_touchesBegun.clear();
    for (FedButton& f : m_fedButtons) f.down = f.up = false;
    // Ended and canceled touches stayed readable for the frame in which they finished; they go
    // now, before new events arrive.
    std::erase_if(m_touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : m_touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // Taking the queue out first means that events pushed back below land in a fresh queue for the
    // next frame, not in the vector being looped over.
    std::vector<InputEvent> events = std::exchange(m_queue, {});
    std::vector<Subject> waiting;
    for (InputEvent& e : events) {
        const Subject subject = SubjectOf(e);
        // With down, up, down of one key in a single frame, the first down is applied and Apply
        // refuses the up. The second down then has to wait behind that up; applied now, it would
        // find the key still held and be lost as a press.
        const bool queuedBehind =
            subject.kind != 0 && std::find(waiting.begin(), waiting.end(), subject) != waiting.end();
        if (e.delayFrames > 0 || queuedBehind || !Apply(e)) {
            // An event posted with delayFrames 2 goes to 1, then 0, and is applied in the third
            // Update. The count also runs down while the event waits behind another.
            if (e.delayFrames > 0) --e.delayFrames;
            m_queue.push_back(std::move(e));
            if (subject.kind != 0) waiting.push_back(subject);
        }
    }
    // Fed buttons released by everyone and untouched this frame are forgotten.
    std::erase_if(m_fedButtons, [](const FedButton& f) { return !f.hold.Held() && !f.down && !f.up; });

    // A touch that began or ended this frame keeps that phase even if it moved. Movements that
    // cancel out leave it Stationary.
    for (Touch& t : m_touches)
        if (t.phase == TouchPhase::Stationary && t.deltaPosition != Vector2{}) t.phase = TouchPhase::Moved;

    for (InputAxis& a : m_axes) {
        const InputAxisSettings& s = a.Settings();
        float digital = 0;
        switch (s.kind) {
            case AxisKind::Keys:
                // Opposite directions held together cancel to 0, while a main and an alternative
                // key for the same side still give 1, not 2.
                digital = (KeyHeld(s.positive) || KeyHeld(s.altPositive) ? 1.0f : 0.0f) -
                          (KeyHeld(s.negative) || KeyHeld(s.altNegative) ? 1.0f : 0.0f);
                break;
            case AxisKind::PointerX:
                digital = m_pointerDelta.x;
                break;
            case AxisKind::PointerY:
                digital = m_pointerDelta.y;
                break;
            case AxisKind::ScrollWheel:
                digital = m_scroll.y;
                break;
        }
        a.Update(digital, FeedSum(s.name), dt);
    }
}

// Returns false when the event must wait for the next frame. Events that are ignored, such as an
// invalid key, return true so that they leave the queue.
bool Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::KeyDown: {
            const int i = Index(e.key);
            if (i < 0) return true;
            // The down edge is set just for the first holder; a second source pressing a held key
            // adds its hold silently.
            if (Press(m_keys[static_cast<size_t>(i)], e.source)) m_down.set(static_cast<size_t>(i));
            return true;
        }
        case T::KeyUp: {
            const int i = Index(e.key);
            if (i < 0) return true;
            if (m_down.test(static_cast<size_t>(i))) return false;  // keep a short press visible for a frame
            if (Release(m_keys[static_cast<size_t>(i)], e.source)) m_up.set(static_cast<size_t>(i));
            return true;
        }
        case T::ButtonDown: {
            if (e.text.empty()) return true;
            FedButton& f = FedButtonFor(e.text);
            if (Press(f.hold, e.source)) f.down = true;
            return true;
        }
        case T::ButtonUp: {
            // Searches without creating an entry, so a release of an unknown button leaves no
            // trace.
            auto it = std::find_if(m_fedButtons.begin(), m_fedButtons.end(),
                                   [&](const FedButton& b) { return b.name == e.text; });
            if (it == m_fedButtons.end()) return true;
            FedButton* f = &*it;
            // As with keys, a press and release in the same frame are spread over two.
            if (f->down) return false;
            if (Release(f->hold, e.source)) f->up = true;
            return true;
        }
        case T::Text:
            m_text += e.text;
            return true;
        case T::PointerMove:
            // The delta is taken before the position is overwritten, and several moves add up: x
            // going 10, 15, 12 gives 5 - 3 = 2.
            m_pointerDelta += e.vec - m_pointer;
            m_pointer = e.vec;
            return true;
        // Relative motion adds to the delta and leaves the pointer position where it was.
        case T::PointerMotion:
            m_pointerDelta += e.vec;
            return true;
        case T::Scroll:
            m_scroll += e.vec;
            return true;
        case T::AxisFeed: {
            auto it = std::find_if(m_feeds.begin(), m_feeds.end(),
                                   [&](const Feed& f) { return f.feed == e.feed && f.axis == e.text; });
            // There is at most one entry per feed and axis: a new value replaces the old one and
            // stays in force across frames until a 0 removes it.
            if (e.value == 0) {
                if (it != m_feeds.end()) m_feeds.erase(it);
            } else if (it != m_feeds.end()) {
                it->value = e.value;
            } else {
                m_feeds.push_back({e.feed, e.text, e.value});
            }
            return true;
        }
        case T::TouchDown: {
            auto it = std::find_if(m_touches.begin(), m_touches.end(),
                                   [&](const Touch& t) { return t.fingerId == e.id; });
            if (it != m_touches.end()) {  // a repeated down moves the finger
                it->deltaPosition += e.vec - it->position;
                it->position = e.vec;
                return true;
            }
            m_touches.push_back({e.id, e.vec, {}, TouchPhase::Began});
            // Remembered so that an end arriving in the same frame can be put off, leaving the
            // Began phase visible for a frame.
            m_touchesBegun.push_back(e.id);
            return true;
        }
        case T::TouchMove:
        case T::TouchUp:
        case T::TouchCancel: {
            auto it = std::find_if(m_touches.begin(), m_touches.end(),
                                   [&](const Touch& t) { return t.fingerId == e.id; });
            if (it == m_touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled)
                return true;
            if (e.type != T::TouchMove &&
                std::find(m_touchesBegun.begin(), m_touchesBegun.end(), e.id) != m_touchesBegun.end())
                return false;  // began this frame: report the end in the next one
            // A cancel keeps the last known position; its own vec is ignored.
            if (e.type != T::TouchCancel) {
                it->deltaPosition += e.vec - it->position;
                it->position = e.vec;
            }
            if (e.type == T::TouchUp) it->phase = TouchPhase::Ended;
            if (e.type == T::TouchCancel) it->phase = TouchPhase::Canceled;
            return true;
        }
        case T::ReleaseAll:
            ReleaseAllFrom(e.source);
            return true;
    }
    return true;
}

// Touch holds are counted because several on-screen controls may hold the same key, while another
// source has one bit, so its repeated downs change nothing. The count stops at its maximum instead
// of wrapping to 0. Returns true when nobody held the key before.
bool Input::Press(KeyHold& hold, InputSource source) {
    const bool wasHeld = hold.Held();
    if (source == InputSource::Touch) {
        if (hold.touches < UINT16_MAX) ++hold.touches;
    } else {
        hold.sources |= Bit(source);
    }
    return !wasHeld;
}

// Returns true when this release ended the last hold. With two touches on one key, the first
// release leaves a count of 1 and no up edge; the second gives the edge. A release without a
// matching press changes nothing.
bool Input::Release(KeyHold& hold, InputSource source) {
    const bool wasHeld = hold.Held();
    if (source == InputSource::Touch) {
        if (hold.touches > 0) --hold.touches;
    } else {
        hold.sources &= static_cast<uint8_t>(~Bit(source));
    }
    return wasHeld && !hold.Held();
}

// Drops the whole touch count at once, where Release would take off one. Keys still held by
// another source stay down and get no up edge. This does not wait for a press from the same frame,
// so a key can show both edges together.
void Input::ReleaseAllFrom(InputSource source) {
    for (size_t i = 0; i < m_keys.size(); ++i) {
        KeyHold& k = m_keys[i];
        const bool wasHeld = k.Held();
        if (source == InputSource::Touch)
            k.touches = 0;
        else
            k.sources &= static_cast<uint8_t>(~Bit(source));
        if (wasHeld && !k.Held()) m_up.set(i);
    }
    for (FedButton& f : m_fedButtons) {
        const bool wasHeld = f.hold.Held();
        if (source == InputSource::Touch)
            f.hold.touches = 0;
        else
            f.hold.sources &= static_cast<uint8_t>(~Bit(source));
        if (wasHeld && !f.hold.Held()) f.up = true;
    }
}

void Input::NotifyCursor() {
    if (m_cursorHandler) m_cursorHandler(m_cursorLocked, m_cursorVisible);
}

// --- lookups ---

bool Input::KeyHeld(KeyCode key) const {
    const int i = Index(key);
    return i >= 0 && m_keys[static_cast<size_t>(i)].Held();
}

bool Input::KeyWentDown(KeyCode key) const {
    const int i = Index(key);
    return i >= 0 && m_down.test(static_cast<size_t>(i));
}

bool Input::KeyWentUp(KeyCode key) const {
    const int i = Index(key);
    return i >= 0 && m_up.test(static_cast<size_t>(i));
}

// The pointer refers into m_axes, so adding an axis may invalidate it; use it right away.
const InputAxis* Input::FindAxis(std::string_view name) const {
    for (const InputAxis& a : m_axes)
        if (a.Settings().name == name) return &a;
    return nullptr;
}

const Input::NamedButton* Input::FindButton(std::string_view name) const {
    for (const NamedButton& b : m_buttons)
        if (b.name == name) return &b;
    return nullptr;
}

const Input::FedButton* Input::FindFedButton(std::string_view name) const {
    for (const FedButton& f : m_fedButtons)
        if (f.name == name) return &f;
    return nullptr;
}

// Creates the entry on first use. The reference holds until m_fedButtons next grows or is pruned
// by Update.
Input::FedButton& Input::FedButtonFor(const std::string& name) {
    for (FedButton& f : m_fedButtons)
        if (f.name == name) return f;
    m_fedButtons.push_back({name, {}, false, false});
    return m_fedButtons.back();
}

// Feeds on the same axis add up without a limit here: 0.5 and 0.75 give 1.25.
float Input::FeedSum(std::string_view axis) const {
    float sum = 0;
    for (const Feed& f : m_feeds)
        if (f.axis == axis) sum += f.value;
    return sum;
}

}  // namespace cw
