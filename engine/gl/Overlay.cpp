/*
 * Connects the debug overlay to the window's SDL and OpenGL back ends. Init brings up the context,
 * then SDL, then OpenGL, and undoes the finished steps when a later one fails; g_ready is set only
 * at the end and gates the other calls. Each frame, NewFrame opens the overlay and Render closes
 * and draws it.
 */
#include "engine/gl/Overlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/gl/Window.h"
#include "engine/ui/DebugOverlay.h"

namespace cw {

namespace {
bool g_ready = false;
}

bool Overlay::Init(Window& window) {
    if (g_ready) return true;
    if (!DebugOverlay::CreateContext()) return false;
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.NativeWindow()),
                                      window.NativeContext())) {
        DebugOverlay::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init(window.Gles() ? "#version 300 es" : "#version 330 core")) {
        ImGui_ImplSDL2_Shutdown();
        DebugOverlay::DestroyContext();
        return false;
    }
    g_ready = true;
    return true;
}

void Overlay::Shutdown() {
    if (!g_ready) return;
    // Reverse order of Init: the back ends need the context to be alive while they shut down.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    DebugOverlay::DestroyContext();
    g_ready = false;
}

bool Overlay::Ready() {
    return g_ready;
}

void Overlay::ProcessEvent(const void* sdlEvent) {
    if (g_ready) ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void Overlay::NewFrame(float deltaTime) {
    if (!g_ready || DebugOverlay::IsActive()) return;
    // The back ends go before BeginFrame, because they supply the input and display state for the
    // new frame.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    DebugOverlay::BeginFrame(deltaTime);
}

void Overlay::Render() {
    if (!g_ready) return;
    DebugOverlay::EndFrame();
    if (auto* data = static_cast<ImDrawData*>(DebugOverlay::DrawData()); data && data->Valid)
        ImGui_ImplOpenGL3_RenderDrawData(data);
}

bool Overlay::WantsPointer() {
    return g_ready && DebugOverlay::WantsPointer();
}

}  // namespace cw
