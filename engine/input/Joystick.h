#pragma once
// An on-screen stick of the touch controls. The widget it sits on calls OnPointerDown,
// OnDrag and OnPointerUp with pointer positions in pixels; the handle follows the pointer
// within `MovementRange` pixels of the start (rest) position, on a circle. The stick's
// horizontal and vertical inputs (in [-1, 1]) are fed to two named axes of the current
// input system, from the next frame on, so a phone's stick moves the player like keys do.
//
// With a dead zone d (a fraction of the range), deflections below d read as 0 and the
// rest is rescaled to start from 0 at d, so the output does not jump at the edge.

#include <string>

#include "engine/math/Vector2.h"

namespace cw {

class Joystick {
public:
    /// A stick with `movementRange` pixels of travel feeding the axes (empty names feed nothing).
    explicit Joystick(float movementRange = 48, std::string horizontalAxis = "Horizontal",
                      std::string verticalAxis = "Vertical");
    /// Releases its axis feeds.
    ~Joystick();
    Joystick(const Joystick&) = delete;
    Joystick& operator=(const Joystick&) = delete;

    /// The pointer went down on the stick at `position`.
    void OnPointerDown(Vector2 position);
    /// The pointer moved to `position` while down.
    void OnDrag(Vector2 position);
    /// The pointer was released: the handle returns to the start and the inputs to 0.
    void OnPointerUp();

    /// Horizontal input in [-1, 1].
    float GetHorizontalInput() const;
    /// Vertical input in [-1, 1] (up is positive).
    float GetVerticalInput() const;
    /// Deflection in [0, 1] (after the dead zone).
    float GetNormalizedMagnitude() const;
    /// True between OnPointerDown and OnPointerUp.
    bool IsHeld() const { return m_held; }

    /// Rest position of the handle (the widget's centre), pixels.
    Vector2 StartPosition() const { return m_startPosition; }
    /// Moves the rest position (the handle moves along when released).
    void SetStartPosition(Vector2 position);
    /// Current handle position, pixels.
    Vector2 CurrentPosition() const { return m_currentPosition; }
    float MovementRange() const { return m_movementRange; }
    /// Sets the travel in pixels (values below 1 pixel are raised to 1).
    void SetMovementRange(float pixels);
    float DeadZone() const { return m_deadZone; }
    /// Sets the dead zone as a fraction of the range, clamped to [0, 0.99].
    void SetDeadZone(float fraction);

private:
    void MoveHandle(Vector2 pointer);
    void Feed();

    float m_movementRange;
    float m_deadZone = 0;
    std::string m_horizontalAxis;
    std::string m_verticalAxis;
    Vector2 m_startPosition;
    Vector2 m_currentPosition;
    Vector2 m_input;  // after the dead zone
    bool m_held = false;
    int m_feed;
    float m_fedX = 0, m_fedY = 0;
};

}  // namespace cw
