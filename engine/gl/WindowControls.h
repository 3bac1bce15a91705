#pragma once
// The window's own keys and its pointer capture, read from the input system's frame state
// (not from SDL events), so that tests drive them through the virtual input device:
// F3 toggles the frame-time readout, F12 asks for a screenshot, Escape frees a captured
// pointer, and the next click captures a pointer the player freed that way. A pointer the
// game freed (an open inventory) stays free: once the pointer is captured again by anyone,
// a later release is the game's, and clicks leave it alone. A click taken by the debug
// overlay, or made while the game keeps the pointer free (Input::SetCursorKeptFree: a pause
// menu), does not capture.

namespace cw {

class WindowControls {
public:
    /// Acts on this frame's input; call once per frame after the input system's BeginFrame.
    /// `overlayWantsPointer`: the debug overlay is under the pointer and takes the click.
    void Update(bool overlayWantsPointer);

    /// True while the frame-time readout is shown.
    bool ShowFrameTime() const { return m_showFrameTime; }
    /// Shows or hides the frame-time readout.
    void SetShowFrameTime(bool on) { m_showFrameTime = on; }
    /// True once after F12 was pressed.
    bool TakeScreenshotRequest();
    /// True while the pointer is free because the player pressed Escape.
    bool PointerFreedByPlayer() const { return m_pointerFreedByPlayer; }

private:
    bool m_showFrameTime = false;
    bool m_screenshotRequested = false;
    bool m_pointerFreedByPlayer = false;
};

}  // namespace cw
