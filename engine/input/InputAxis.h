#pragma once
// A named platform axis ("Horizontal", "Mouse X", ...): its settings and its smoothing.
//
// Key axes behave like the digital axes of common engines: the raw value is -1, 0 or 1
// from the keys; the smoothed value moves towards it at `sensitivity` units per second,
// falls back to 0 at `gravity` units per second and, with `snap`, jumps to 0 first when
// the direction reverses. Analog feeds (on-screen sticks, the virtual device) are added
// unsmoothed on top, and the sum is clamped to [-1, 1].
//
// Motion axes (pointer X/Y, scroll wheel) are the frame's motion times `sensitivity`,
// plus feeds; they are neither smoothed nor clamped.

#include <string>

#include "engine/input/KeyCode.h"

namespace cw {

enum class AxisKind : uint8_t {
    Keys = 0,         // positive/negative keys
    PointerX = 1,     // horizontal pointer motion, pixels
    PointerY = 2,     // vertical pointer motion, pixels (up is positive)
    ScrollWheel = 3,  // vertical wheel steps
};

struct InputAxisSettings {
    std::string name;
    AxisKind kind = AxisKind::Keys;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    float gravity = 3;
    float sensitivity = 3;
    float dead = 0.001f;  // feeds smaller than this in magnitude read as 0
    bool snap = true;
};

class InputAxis {
public:
    explicit InputAxis(InputAxisSettings settings) : m_settings(std::move(settings)) {}

    /// Advances the smoothing by `dt` seconds towards `digital` (key axes: -1, 0 or 1; motion
    /// axes: the frame's motion), with `feed` (sum of analog feeds) added on top.
    void Update(float digital, float feed, float dt);
    /// Raw value of this frame.
    float Raw() const { return m_raw; }
    /// Smoothed value of this frame (equal to Raw for motion axes).
    float Smoothed() const { return m_smoothed; }
    /// Drops the smoothing state (all keys released, focus lost).
    void Reset();
    const InputAxisSettings& Settings() const { return m_settings; }

private:
    InputAxisSettings m_settings;
    float m_digital = 0;  // smoothed key part
    float m_raw = 0;
    float m_smoothed = 0;
};

}  // namespace cw
