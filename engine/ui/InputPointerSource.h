#pragma once
// The pointer as the input system sees it (mouse position, buttons 0..2, scroll wheel): what
// the window build hands the event system. Both use the same screen space (origin at the
// bottom-left, y up), so no conversion happens here. With no input system everything reads
// as released at (0, 0).

#include "engine/ui/PointerSource.h"

namespace cw {

class InputPointerSource : public PointerSource {
public:
    Vector2 Position() const override;
    bool IsHeld(PointerButton button) const override;
    bool WentDown(PointerButton button) const override;
    bool WentUp(PointerButton button) const override;
    Vector2 ScrollDelta() const override;
};

}  // namespace cw
