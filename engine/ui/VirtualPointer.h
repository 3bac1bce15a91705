#pragma once
// A pointer driven by code: tests and input scripts move it and press its buttons by screen
// coordinates, then step a frame. Press and release in the same frame make a click.

#include "engine/ui/PointerSource.h"

namespace cw {

class VirtualPointer : public PointerSource {
public:
    /// Moves the pointer to a screen point.
    void MoveTo(const Vector2& position) { m_position = position; }
    /// Presses `button` (it went down this frame and is held).
    void Press(PointerButton button = PointerButton::Left);
    /// Releases `button` (it went up this frame); nothing when it is not held.
    void Release(PointerButton button = PointerButton::Left);
    /// Adds scroll movement for this frame.
    void Scroll(const Vector2& delta) { m_scroll += delta; }

    Vector2 Position() const override { return m_position; }
    bool IsHeld(PointerButton button) const override;
    bool WentDown(PointerButton button) const override;
    bool WentUp(PointerButton button) const override;
    Vector2 ScrollDelta() const override { return m_scroll; }
    /// Clears this frame's edges and scroll.
    void FrameProcessed() override;

private:
    static int Index(PointerButton b);
    Vector2 m_position{0, 0};
    Vector2 m_scroll{0, 0};
    bool m_held[3] = {false, false, false};
    bool m_down[3] = {false, false, false};
    bool m_up[3] = {false, false, false};
};

}  // namespace cw
