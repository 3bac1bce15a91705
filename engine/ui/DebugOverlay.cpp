/*
 * Passes panel calls on to Dear ImGui only while a frame is open on a current context, and
 * otherwise drops them. BeginFrame opens the frame and zeroes the window count, BeginWindow and
 * EndWindow move that count, and EndFrame closes what is left before it renders. The state is
 * plain globals without a lock, so calls belong on one thread.
 */
#include "engine/ui/DebugOverlay.h"

#include <imgui.h>

#include "engine/core/Display.h"
#include "engine/core/Log.h"

namespace cw::DebugOverlay {

namespace {
// ImGui asserts (aborts) on calls outside a frame and on unbalanced windows; the facade
// keeps the bookkeeping so that mistakes in game code become no-ops and warnings.
bool g_inFrame = false;
int g_openWindows = 0;
bool g_ownsContext = false;

bool Live() {
    return g_inFrame && ImGui::GetCurrentContext() != nullptr;
}
}  // namespace

bool CreateContext() {
    if (ImGui::GetCurrentContext()) return false;
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(Display::Width(), Display::Height());
    g_ownsContext = true;
    return true;
}

void DestroyContext() {
    if (!ImGui::GetCurrentContext()) return;
    if (g_inFrame) EndFrame();
    // A context made elsewhere is left to its owner; only one from CreateContext is destroyed
    // here.
    if (g_ownsContext) ImGui::DestroyContext();
    g_ownsContext = false;
}

bool HasContext() {
    return ImGui::GetCurrentContext() != nullptr;
}

void BeginFrame(float deltaTime) {
    if (!ImGui::GetCurrentContext() || g_inFrame) return;
    ImGuiIO& io = ImGui::GetIO();
    // ImGui asserts on a step that isn't positive, so zero or less becomes a 60th of a second.
    io.DeltaTime = deltaTime > 0 ? deltaTime : 1.0f / 60.0f;
    // Without a renderer back end nobody builds the font atlas; NewFrame needs it.
    if (!io.Fonts->IsBuilt()) {
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        // Called for its side effect of building the atlas; the pixels are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    ImGui::NewFrame();
    g_inFrame = true;
    g_openWindows = 0;
}

void EndFrame() {
    if (!Live()) return;
    if (g_openWindows > 0) {
        Log::Warning("A debug window was not closed; closing it at the end of the frame.");
        while (g_openWindows > 0) {
            ImGui::End();
            --g_openWindows;
        }
    }
    ImGui::Render();
    g_inFrame = false;
}

void* DrawData() {
    return ImGui::GetCurrentContext() ? ImGui::GetDrawData() : nullptr;
}

bool IsActive() {
    return Live();
}

bool WantsPointer() {
    return ImGui::GetCurrentContext() && ImGui::GetIO().WantCaptureMouse;
}

bool BeginWindow(const char* title, bool* open) {
    if (!Live() || !title) return false;
    const bool visible = ImGui::Begin(title, open);
    // Counted even when Begin returns false, since ImGui wants an End for every Begin, collapsed
    // windows included.
    ++g_openWindows;
    return visible;
}

void EndWindow() {
    if (!Live() || g_openWindows <= 0) return;
    ImGui::End();
    --g_openWindows;
}

void Label(const char* text) {
    if (!Live() || !text) return;
    ImGui::TextUnformatted(text);
}

bool Toggle(const char* label, bool& value) {
    // Live() comes first, so the short circuit keeps ImGui from being reached outside a frame and
    // `value` stays as it was.
    return Live() && label && ImGui::Checkbox(label, &value);
}

bool SliderFloat(const char* label, float& value, float min, float max) {
    return Live() && label && ImGui::SliderFloat(label, &value, min, max);
}

bool SliderInt(const char* label, int& value, int min, int max) {
    return Live() && label && ImGui::SliderInt(label, &value, min, max);
}

bool Button(const char* label) {
    return Live() && label && ImGui::Button(label);
}

void SameLine() {
    if (Live()) ImGui::SameLine();
}

void Separator() {
    if (Live()) ImGui::Separator();
}

}  // namespace cw::DebugOverlay
