/*
 * Converts pointer positions into a stick deflection and posts it as axis feed events. Pointer
 * down and drag go through MoveHandle, which works out the handle position and m_input; release
 * zeroes both. Each path ends in Feed, which compares m_input with the values last fed.
 */
#include "engine/input/Joystick.h"

#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"

namespace cw {
namespace {

void PostFeed(int feed, const std::string& axis, float value) {
    Input* in = Input::Current();
    if (!in || axis.empty()) return;
    InputEvent e;
    e.type = InputEvent::Type::AxisFeed;
    e.source = InputSource::Touch;
    e.feed = feed;
    e.text = axis;
    e.value = value;
    in->Post(std::move(e));
}

}  // namespace

Joystick::Joystick(float movementRange, std::string horizontalAxis, std::string verticalAxis)
    : m_movementRange(Mathf::Max(movementRange, 1.0f)),
      m_horizontalAxis(std::move(horizontalAxis)),
      m_verticalAxis(std::move(verticalAxis)),
      m_feed(Input::NewFeedId()) {}

Joystick::~Joystick() {
    // A stick removed while held must not leave the player walking.
    if (m_fedX != 0) PostFeed(m_feed, m_horizontalAxis, 0);
    if (m_fedY != 0) PostFeed(m_feed, m_verticalAxis, 0);
}

void Joystick::OnPointerDown(Vector2 position) {
    m_held = true;
    MoveHandle(position);
}

void Joystick::OnDrag(Vector2 position) {
    if (m_held) MoveHandle(position);
}

void Joystick::OnPointerUp() {
    m_held = false;
    m_currentPosition = m_startPosition;
    m_input = {};
    Feed();
}

float Joystick::GetHorizontalInput() const {
    return m_input.x;
}
float Joystick::GetVerticalInput() const {
    return m_input.y;
}
float Joystick::GetNormalizedMagnitude() const {
    return Mathf::Min(m_input.Magnitude(), 1.0f);
}

void Joystick::SetStartPosition(Vector2 position) {
    // Carrying the offset over keeps a held handle's deflection, so m_input stays valid and
    // nothing needs feeding.
    const Vector2 offset = m_currentPosition - m_startPosition;
    m_startPosition = position;
    m_currentPosition = position + offset;
}

void Joystick::SetMovementRange(float pixels) {
    m_movementRange = Mathf::Max(pixels, 1.0f);
}
void Joystick::SetDeadZone(float fraction) {
    m_deadZone = Mathf::Clamp(fraction, 0.0f, 0.99f);
}

void Joystick::MoveHandle(Vector2 pointer) {
    if (!std::isfinite(pointer.x) || !std::isfinite(pointer.y)) return;
    const Vector2 offset = Vector2::ClampMagnitude(pointer - m_startPosition, m_movementRange);
    m_currentPosition = m_startPosition + offset;
    const Vector2 deflection = offset / m_movementRange;
    const float magnitude = Mathf::Min(deflection.Magnitude(), 1.0f);
    // The test for 0 matters when the dead zone is 0, as the division by magnitude below would
    // otherwise be 0/0. Example: range 48, dead zone 0.2, pointer 24 pixels to the right:
    // magnitude 0.5, scaled (0.5 - 0.2) / 0.8 = 0.375, so the input is (0.375, 0).
    if (magnitude <= m_deadZone || magnitude == 0) {
        m_input = {};
    } else {
        const float scaled = (magnitude - m_deadZone) / (1 - m_deadZone);
        m_input = deflection * (scaled / magnitude);
        m_input.x = Mathf::Clamp(m_input.x, -1.0f, 1.0f);
        m_input.y = Mathf::Clamp(m_input.y, -1.0f, 1.0f);
    }
    Feed();
}

void Joystick::Feed() {
    // Posts just the axes that changed, so a stick held still adds no events.
    if (m_input.x != m_fedX) PostFeed(m_feed, m_horizontalAxis, m_input.x);
    if (m_input.y != m_fedY) PostFeed(m_feed, m_verticalAxis, m_input.y);
    m_fedX = m_input.x;
    m_fedY = m_input.y;
}

}  // namespace cw
