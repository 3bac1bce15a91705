// The debug overlay does nothing without a context and never lets a game-side mistake
// (an unclosed window, a call outside a frame) abort the program.

#include <gtest/gtest.h>

#include "engine/core/ScopedLogCapture.h"
#include "engine/ui/DebugOverlay.h"

namespace cw {
namespace {

void DrawPanel(bool& toggled, float& slider, bool& clicked) {
    if (DebugOverlay::BeginWindow("Cheats")) {
        DebugOverlay::Label("Time of day 100%");
        toggled = DebugOverlay::Toggle("Fast time", toggled) || toggled;
        DebugOverlay::SliderFloat("Hour", slider, 0, 24);
        clicked = DebugOverlay::Button("Add wood");
    }
    DebugOverlay::EndWindow();
}

TEST(DebugOverlay, WithoutAContextEveryCallIsANoOpReturningFalse) {
    ASSERT_FALSE(DebugOverlay::HasContext());
    DebugOverlay::BeginFrame(1.0f / 60);
    EXPECT_FALSE(DebugOverlay::IsActive());
    bool on = false, clicked = false;
    float hour = 5;
    DrawPanel(on, hour, clicked);
    EXPECT_FALSE(on);
    EXPECT_FLOAT_EQ(hour, 5);
    EXPECT_FALSE(DebugOverlay::BeginWindow("w"));
    EXPECT_FALSE(DebugOverlay::Button("b"));
    EXPECT_FALSE(DebugOverlay::Toggle("t", on));
    int n = 3;
    EXPECT_FALSE(DebugOverlay::SliderInt("n", n, 0, 10));
    DebugOverlay::EndFrame();
    EXPECT_EQ(DebugOverlay::DrawData(), nullptr);
}

TEST(DebugOverlay, WithAContextPanelsBuildDrawDataAndUnclosedWindowsAreClosed) {
    ScopedLogCapture log;
    ASSERT_TRUE(DebugOverlay::CreateContext());
    EXPECT_FALSE(DebugOverlay::CreateContext());

    // Outside a frame the calls are still harmless.
    EXPECT_FALSE(DebugOverlay::Button("early"));

    for (int frame = 0; frame < 3; ++frame) {
        DebugOverlay::BeginFrame(1.0f / 60);
        EXPECT_TRUE(DebugOverlay::IsActive());
        bool on = false, clicked = false;
        float hour = 5;
        DrawPanel(on, hour, clicked);
        EXPECT_FALSE(clicked);                   // nobody pressed it
        DebugOverlay::BeginWindow("Forgotten");  // never closed
        DebugOverlay::EndFrame();
        EXPECT_FALSE(DebugOverlay::IsActive());
    }
    EXPECT_NE(DebugOverlay::DrawData(), nullptr);
    EXPECT_TRUE(log.ContainsSubstring("was not closed"));

    DebugOverlay::EndWindow();  // unbalanced: ignored
    DebugOverlay::DestroyContext();
    EXPECT_FALSE(DebugOverlay::HasContext());
}

}  // namespace
}  // namespace cw
