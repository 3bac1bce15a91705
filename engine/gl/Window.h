#pragma once
// The game window: an SDL2 window with an OpenGL 3.3 core context, or an OpenGL ES 3.0
// one (the phone's API; Mesa offers it here too), through libepoxy.
// With no display (neither DISPLAY nor WAYLAND_DISPLAY set) and no SDL_VIDEODRIVER chosen,
// it opens on SDL's offscreen driver (EGL; Mesa's llvmpipe works without a GPU), so
// screenshots work on machines without a screen.
//
// The main loop calls PumpEvents before each engine step: every SDL event goes to the
// input system (and the debug overlay); closing the window asks the engine to quit.
// The window's keys (F3 readout, F12 screenshot, Escape and click for the pointer) are
// read from the input system's frame state by its WindowControls (see WindowControls.h),
// which the renderer updates at the start of each frame.

#include <memory>
#include <string>

#include "engine/gl/FrameFences.h"
#include "engine/gl/WindowControls.h"

namespace cw {

struct WindowSettings {
    std::string title = "Cinderwood";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool resizable = true;
    bool hidden = false;  // tests draw into a window nobody sees
    bool gles = false;    // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

/// The size a window asked for as `width` x `height` opens at on a screen whose usable area is
/// `usableWidth` x `usableHeight`: as asked when it fits, else scaled down to fit, keeping its
/// shape (so a small screen shows the whole window). An unknown area (not positive) changes nothing.
WindowSize FitWindowSize(int width, int height, int usableWidth, int usableHeight);

class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens a window with a GL context; null (and one log line saying why) on failure.
    static std::unique_ptr<Window> Open(const WindowSettings& settings = {});

    /// Handles the pending SDL events (see the file comment).
    void PumpEvents();
    /// Shows the drawn frame; returns once the GPU is at most one frame behind (so no more
    /// than two frames are ever in flight).
    void Swap();
    /// Returns once every frame shown so far is completely drawn.
    void FinishFrames() { m_frames.WaitAll(); }
    /// Shown frames still being drawn (at most one after Swap returns).
    int FramesInFlight() const { return m_frames.Pending(); }
    /// Drawable size in pixels.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    const std::string& VideoDriver() const { return m_driver; }
    /// The GL renderer string (for the log and the frame-time readout).
    const std::string& GlRenderer() const { return m_glRenderer; }
    /// True when the context is OpenGL ES.
    bool Gles() const { return m_gles; }

    /// True while the frame-time readout is shown (F3 toggles it).
    bool ShowFrameTime() const { return m_controls.ShowFrameTime(); }
    /// Shows or hides the frame-time readout.
    void SetShowFrameTime(bool on) { m_controls.SetShowFrameTime(on); }
    /// True once after F12 was pressed.
    bool TakeScreenshotRequest() { return m_controls.TakeScreenshotRequest(); }
    /// The readout toggle, screenshot key and pointer capture of this window.
    WindowControls& Controls() { return m_controls; }
    /// Turns vertical sync on or off; false when the driver refuses.
    bool SetVsync(bool on);

    /// The SDL_Window* and SDL_GLContext behind this window (for the overlay back end).
    void* NativeWindow() const { return m_window; }
    void* NativeContext() const { return m_context; }

private:
    Window() = default;
    void UpdateSize();

    void* m_window = nullptr;   // SDL_Window*
    void* m_context = nullptr;  // SDL_GLContext
    int m_width = 0, m_height = 0;
    std::string m_driver;
    std::string m_glRenderer;
    bool m_gles = false;
    WindowControls m_controls;
    FrameFences m_frames;
};

}  // namespace cw
