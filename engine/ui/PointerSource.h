#pragma once
// Where the event system reads the pointer from. The window build adapts engine/input to it
// (InputPointerSource); tests and input scripts drive a VirtualPointer. Positions are screen
// pixels with the origin at the bottom-left and y up (see engine/core/Display.h).

#include "engine/math/Vector2.h"
#include "engine/ui/PointerButton.h"

namespace cw {

class PointerSource {
public:
    virtual ~PointerSource() = default;
    /// The pointer position in screen pixels.
    virtual Vector2 Position() const = 0;
    /// True while `button` is held down.
    virtual bool IsHeld(PointerButton button) const = 0;
    /// True when `button` went down this frame (also when it went up again in the same frame).
    virtual bool WentDown(PointerButton button) const = 0;
    /// True when `button` went up this frame.
    virtual bool WentUp(PointerButton button) const = 0;
    /// Scroll wheel movement this frame.
    virtual Vector2 ScrollDelta() const { return {}; }
    /// Called by the event system after it processed a frame (sources that keep their own
    /// per-frame edges clear them here).
    virtual void FrameProcessed() {}
};

}  // namespace cw
