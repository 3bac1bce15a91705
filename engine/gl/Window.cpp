/*
 * Opens an SDL window with a GL context, passes SDL events on while it lives and presents the
 * drawn frames. Open works through a fixed order: video driver, GL attributes, window, context,
 * then the state read from that context; a failed step undoes the earlier ones and returns null.
 * PumpEvents shows an event to the overlay, then to the engine, then to the input system. Size
 * changes flow through UpdateSize into Display, and Swap hands frame pacing to the fences.
 */
#include "engine/gl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/gl/Overlay.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/scene/Engine.h"

namespace cw {

namespace {
// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

SDL_Window* Sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}
}  // namespace

WindowSize FitWindowSize(int width, int height, int usableWidth, int usableHeight) {
    if (usableWidth <= 0 || usableHeight <= 0 || width <= 0 || height <= 0) return {width, height};
    if (width <= usableWidth && height <= usableHeight) return {width, height};
    // The smaller ratio makes both sides fit: 1280x720 in a usable 640x600 gives ratios 0.5 and
    // 0.83, so 0.5 and a 640x360 window. The casts to double prevent an integer division that
    // would yield 0.
    const double scale =
        std::min(static_cast<double>(usableWidth) / width, static_cast<double>(usableHeight) / height);
    return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    // SDL picks its driver during initialization, so the hint has to come before it.
    if ((!chosen || !*chosen) && !HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context; set later, they would not
    // affect this one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    // A window bigger than the screen would hide its lower right (the hotbar, the buttons). The
    // offscreen driver has no screen to fit, and a hidden window is drawn into, not seen.
    WindowSize size{settings.width, settings.height};
    SDL_Rect usable{};
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!settings.hidden && !(driver && std::string_view(driver) == "offscreen") &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0)
        size = FitWindowSize(settings.width, settings.height, usable.w, usable.h);
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
    if (!window) {
        Log::Error(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // This also makes the context current, which the glGetString, epoxy and swap interval calls
    // below depend on.
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(std::string("Cannot create an ") + (settings.gles ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                   " context: " + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot be used. From here on the destructor does
    // the cleanup.
    std::unique_ptr<Window> w(new Window());
    w->m_window = window;
    w->m_context = context;
    w->m_driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const GLubyte* renderer = glGetString(GL_RENDERER);
    w->m_glRenderer = renderer ? reinterpret_cast<const char*>(renderer) : "";
    // Asks the live context instead of copying settings.gles, so Gles() reports what was really
    // created.
    w->m_gles = !epoxy_is_desktop_gl();
    w->SetVsync(settings.vsync);
    w->UpdateSize();
    return w;
}

Window::~Window() {
    m_frames.Release();  // fences belong to the context
    if (m_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    if (m_window) SDL_DestroyWindow(Sdl(m_window));
    // Balances the SDL_InitSubSystem in Open; SDL counts these calls per subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::SetVsync(bool on) {
    if (!on) return SDL_GL_SetSwapInterval(0) == 0;
    // Adaptive sync first; plain sync when the driver does not offer it.
    return SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
}

// On a high-DPI screen the drawable has more pixels than the window has units, so the drawable
// size is preferred and the window size is the fallback when it is below 1.
void Window::UpdateSize() {
    SDL_GL_GetDrawableSize(Sdl(m_window), &m_width, &m_height);
    if (m_width < 1 || m_height < 1) SDL_GetWindowSize(Sdl(m_window), &m_width, &m_height);
    Display::SetSize(m_width, m_height);
}

void Window::PumpEvents() {
    UpdateSize();
    Input* input = Input::Current();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        Overlay::ProcessEvent(&e);
        switch (e.type) {
            case SDL_QUIT:
                if (Engine* engine = Engine::CurrentOrNull()) engine->Quit();
                break;
            case SDL_WINDOWEVENT:
                // SDL sends SIZE_CHANGED for resizes by the program as well as by the user.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                    e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    if (Engine* engine = Engine::CurrentOrNull())
                        engine->RunApplicationFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_TERMINATING:
                // A phone may kill the app from here on without another word: save now.
                if (Engine* engine = Engine::CurrentOrNull()) engine->RunApplicationFocus(false);
                // Quit follows the focus loss, so the engine handles that first.
                if (e.type == SDL_APP_TERMINATING)
                    if (Engine* engine = Engine::CurrentOrNull()) engine->Quit();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (Engine* engine = Engine::CurrentOrNull()) engine->RunApplicationFocus(true);
                break;
            default:
                break;
        }
        if (input) HandleSdlEvent(*input, &e);
    }
}

void Window::Swap() {
    SDL_GL_SwapWindow(Sdl(m_window));
    m_frames.EndFrame();
}

}  // namespace cw
