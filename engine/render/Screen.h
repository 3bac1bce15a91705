#pragma once
// The size of the surface cameras draw into, in pixels. The window build sets it every
// frame (and on resize); headless runs and tests keep the default or set their own.

namespace cw {

namespace Screen {
/// Sets the drawing surface size (values below 1 are raised to 1).
void SetSize(int width, int height);
/// Width in pixels (1280 until set).
int Width();
/// Height in pixels (720 until set).
int Height();
}  // namespace Screen

}  // namespace cw
