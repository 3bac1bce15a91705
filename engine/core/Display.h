#pragma once
// The size of the surface the game is shown on, in pixels: cameras draw into it, the user
// interface lays out against it, and pointer positions are flipped and touches scaled by it.
// One for the process, as there is one window: the window sets it when it opens and on every
// resize; headless runs and tests keep 1280 x 720 or set their own.
//
// Screen space: origin at the BOTTOM-LEFT corner, x to the right, y up.

#include "engine/math/Vector2.h"

namespace cw::Display {

/// Sets the size (values below 1 are raised to 1: a minimised window reports 0).
void SetSize(int width, int height);
void SetSize(Vector2 pixels);
/// The size in pixels (1280 x 720 until set).
Vector2 Size();
float Width();
float Height();

}  // namespace cw::Display
