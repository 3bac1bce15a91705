#pragma once
// Wires the debug overlay (engine/ui/DebugOverlay.h, Dear ImGui) to the window: its SDL
// and OpenGL 3 back ends. Every call does nothing until Init succeeded.

namespace cw {

class Window;

namespace Overlay {
/// Creates the overlay context and its back ends for `window`; false when it cannot.
bool Init(Window& window);
/// Tears the back ends and the context down.
void Shutdown();
/// True between Init and Shutdown.
bool Ready();
/// Hands one SDL event (an SDL_Event*) to the overlay.
void ProcessEvent(const void* sdlEvent);
/// Starts an overlay frame (before the game's Update).
void NewFrame(float deltaTime);
/// Ends the frame and draws the panels over what is on screen.
void Render();
/// True when the pointer is over a panel.
bool WantsPointer();
}  // namespace Overlay

}  // namespace cw
