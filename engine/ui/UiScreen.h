#pragma once
// The size of the screen the user interface lays out against, in pixels.
//
// Screen space everywhere in engine/ui: pixels, origin at the BOTTOM-LEFT corner of the
// window, x to the right, y UP. The window build sets the size every frame; headless runs
// and tests set it themselves. Pointer sources report positions in the same space.

#include "engine/math/Vector2.h"

namespace cw {

class UiScreen {
public:
    /// Sets the screen size in pixels (values below 1 are raised to 1).
    static void SetSize(float width, float height);
    /// The screen size in pixels (1280 x 720 until set).
    static Vector2 Size();
    static float Width() { return Size().x; }
    static float Height() { return Size().y; }
};

}  // namespace cw
