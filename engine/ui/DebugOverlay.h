#pragma once
// Immediate-mode debug panels (Dear ImGui behind a small facade, so game code never sees
// the library). Call the widget functions from Update between the window build's BeginFrame
// and EndFrame. Without an overlay context (headless runs, tests) every call does nothing
// and returns false.
//
// The window build: CreateContext once after the GL context exists (then initialise the
// SDL/OpenGL back ends on ImGui's current context); every frame call the back ends' new-frame
// functions, then BeginFrame; after the game's Update call EndFrame and render the draw data
// that DrawData() returns (an ImDrawData*); DestroyContext at shutdown.

namespace cw {

namespace DebugOverlay {

/// Creates the overlay context at the display's size (no ini file is written); false if one
/// exists already. The window build's back end keeps the size up to date afterwards.
bool CreateContext();
/// Destroys the overlay context (ends a frame left open).
void DestroyContext();
/// True when an overlay context exists.
bool HasContext();
/// Starts a frame of panels (delta time in seconds); nothing without a context.
void BeginFrame(float deltaTime);
/// Ends the frame; windows left open are closed first (with a warning).
void EndFrame();
/// The draw data of the last ended frame (an ImDrawData*), or null.
void* DrawData();
/// True between BeginFrame and EndFrame with a context: the widget calls are live.
bool IsActive();
/// True when the pointer is over a debug panel (the game should ignore the click).
bool WantsPointer();

/// Opens a window; returns true when its contents are visible. Always call EndWindow.
/// With `open`, the window has a close box that clears it.
bool BeginWindow(const char* title, bool* open = nullptr);
/// Closes the window opened by BeginWindow (nothing when none is open).
void EndWindow();
/// A line of text.
void Label(const char* text);
/// A check box; true when the user changed `value`.
bool Toggle(const char* label, bool& value);
/// A float slider; true when the user changed `value`.
bool SliderFloat(const char* label, float& value, float min, float max);
/// An integer slider; true when the user changed `value`.
bool SliderInt(const char* label, int& value, int min, int max);
/// A button; true in the frame it was clicked.
bool Button(const char* label);
/// Keeps the next widget on the same line as the previous one.
void SameLine();
/// A horizontal separator line.
void Separator();

}  // namespace DebugOverlay
}  // namespace cw
