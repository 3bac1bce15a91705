#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/gl/WindowControls.h"
#include "engine/input/Input.h"
#include "engine/input/VirtualInputDevice.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineFixture.h"

namespace cw {
namespace {

// The controls read the input system's frame state, fed here by the virtual device; no
// window is needed.
class WindowControlsTest : public test::EngineFixture {
protected:
    WindowControlsTest() : input(engine->AddSystem<Input>()), device(input) {}

    /// One frame: the input system builds its state, then the controls act on it.
    void Frame() {
        Frames(1);
        controls.Update(overlayWantsPointer);
    }
    void Tap(KeyCode key) {
        device.TapKey(key);
        Frame();
        Frame();
    }
    void Click(int button = 0) {
        device.PressMouseButton(button);
        Frame();
        device.ReleaseMouseButton(button);
        Frame();
    }

    Input& input;
    VirtualInputDevice device;
    WindowControls controls;
    bool overlayWantsPointer = false;
};

TEST_F(WindowControlsTest, F3TogglesTheReadoutOncePerPress) {
    EXPECT_FALSE(controls.ShowFrameTime());
    Tap(KeyCode::F3);
    EXPECT_TRUE(controls.ShowFrameTime());
    // Held over many frames it is still one press.
    device.PressKey(KeyCode::F3);
    for (int i = 0; i < 5; ++i) Frame();
    device.ReleaseKey(KeyCode::F3);
    Frame();
    EXPECT_FALSE(controls.ShowFrameTime());
    Tap(KeyCode::F2);
    Tap(KeyCode::F4);
    EXPECT_FALSE(controls.ShowFrameTime()) << "only F3 toggles";
}

TEST_F(WindowControlsTest, F12AsksForOneScreenshot) {
    EXPECT_FALSE(controls.TakeScreenshotRequest());
    Tap(KeyCode::F12);
    EXPECT_TRUE(controls.TakeScreenshotRequest());
    EXPECT_FALSE(controls.TakeScreenshotRequest());
    Frame();
    EXPECT_FALSE(controls.TakeScreenshotRequest()) << "no second shot without a second press";
}

TEST_F(WindowControlsTest, EscapeFreesTheCapturedPointerAndAClickTakesItBack) {
    Input::SetCursorLocked(true);
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Input::CursorLocked());
    EXPECT_TRUE(controls.PointerFreedByPlayer());
    Frame();
    EXPECT_FALSE(Input::CursorLocked()) << "free until a click";
    Click(1);  // any button
    EXPECT_TRUE(Input::CursorLocked());
    EXPECT_FALSE(controls.PointerFreedByPlayer());
    Click();
    EXPECT_TRUE(Input::CursorLocked()) << "clicks on a captured pointer change nothing";
}

TEST_F(WindowControlsTest, APointerTheGameFreedStaysFree) {
    // The game frees it (an open inventory): neither clicks nor Escape capture it.
    Input::SetCursorLocked(true);
    Frame();
    Input::SetCursorLocked(false);
    Click();
    Tap(KeyCode::Escape);
    Click();
    EXPECT_FALSE(Input::CursorLocked());

    // Escape, then the game captures it itself and later frees it: that release is the
    // game's, so a click inside its window leaves the pointer free.
    Input::SetCursorLocked(true);
    Tap(KeyCode::Escape);
    ASSERT_FALSE(Input::CursorLocked());
    Input::SetCursorLocked(true);
    Frame();
    Input::SetCursorLocked(false);
    Click();
    EXPECT_FALSE(Input::CursorLocked());
}

TEST_F(WindowControlsTest, AnEscapeTheGameUsedToCloseAWindowLeavesThePointerCaptured) {
    // The pointer is free while a window is open; Escape closes it and the game captures again.
    device.TapKey(KeyCode::Escape);
    Frames(1);
    ASSERT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Input::UseKeyDown(KeyCode::Escape);
    Input::SetCursorLocked(true);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetButtonDown("Cancel"));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << "still held";
    controls.Update(overlayWantsPointer);
    EXPECT_TRUE(Input::CursorLocked());
    EXPECT_FALSE(controls.PointerFreedByPlayer());
    // Only that frame's press: the next one frees the pointer as usual.
    Frame();
    Tap(KeyCode::Escape);
    EXPECT_FALSE(Input::CursorLocked());
}

TEST_F(WindowControlsTest, AClickOnAScreenThatKeepsThePointerFreeDoesNotCaptureIt) {
    // Escape frees it and opens the pause menu, whose buttons are clicked.
    Input::SetCursorLocked(true);
    Tap(KeyCode::Escape);
    Input::SetCursorKeptFree(true);
    Click();
    Click(1);
    EXPECT_FALSE(Input::CursorLocked());
    // Once the menu is gone, a click captures as before.
    Input::SetCursorKeptFree(false);
    Click();
    EXPECT_TRUE(Input::CursorLocked());
}

TEST_F(WindowControlsTest, ClicksOnTheOverlayAndEscapeInTheSameFrameDoNotCapture) {
    Input::SetCursorLocked(true);
    Tap(KeyCode::Escape);
    overlayWantsPointer = true;
    Click();
    EXPECT_FALSE(Input::CursorLocked()) << "the overlay took the click";
    overlayWantsPointer = false;
    // Escape and a click in one frame: the pointer stays free, and the next click captures.
    device.TapKey(KeyCode::Escape);
    device.PressMouseButton(0);
    Frame();
    device.ReleaseMouseButton(0);
    Frame();
    EXPECT_FALSE(Input::CursorLocked());
    Click();
    EXPECT_TRUE(Input::CursorLocked());
    // Captured, Escape and a click in one frame: freed.
    device.TapKey(KeyCode::Escape);
    device.PressMouseButton(0);
    Frame();
    device.ReleaseMouseButton(0);
    Frame();
    EXPECT_FALSE(Input::CursorLocked());
}

// The window's controls run inside the engine's frame: the renderer updates them after the
// input system has built the frame's state.
class WindowControlsInTheWindowTest : public test::EngineFixture {
protected:
    void SetUp() override {
        input = &engine->AddSystem<Input>();
        WindowSettings settings;
        settings.width = 160;
        settings.height = 120;
        settings.hidden = true;
        settings.vsync = false;
        window = Window::Open(settings);
        if (!window) GTEST_SKIP() << "no OpenGL 3.3 context here (see the log)";
        renderer = &engine->AddSystem<Renderer>(*window);
    }
    // Yellow readout pixels in the top-left corner of the frame the engine draws next.
    int ReadoutPixels() {
        const std::string path = (std::filesystem::temp_directory_path() / "cw_readout_test.png").string();
        renderer->RequestScreenshot(path);
        Frames(1);
        int w = 0, h = 0, channels = 0;
        unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &channels, 3);
        std::filesystem::remove(path);
        if (!rgb) return -1;
        int yellow = 0;
        for (int y = 0; y < 30 && y < h; ++y)  // PNG rows run top to bottom
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = rgb + (static_cast<size_t>(y) * w + x) * 3;
                if (p[0] > 150 && p[1] > 120 && p[2] < 110) ++yellow;
            }
        stbi_image_free(rgb);
        return yellow;
    }
    void TearDown() override {
        engine.reset();  // the renderer goes before the window's context
        window.reset();
    }

    Input* input = nullptr;
    Renderer* renderer = nullptr;
    std::unique_ptr<Window> window;
};

TEST_F(WindowControlsInTheWindowTest, KeysReachTheWindowThroughTheFrame) {
    VirtualInputDevice device(*input);
    device.TapKey(KeyCode::F3);
    Frames(2);
    EXPECT_TRUE(window->ShowFrameTime());
    Input::SetCursorLocked(true);
    device.TapKey(KeyCode::Escape);
    Frames(2);
    EXPECT_FALSE(Input::CursorLocked());
    device.PressMouseButton(0);
    Frames(1);
    EXPECT_TRUE(Input::CursorLocked());
    device.TapKey(KeyCode::F3);
    Frames(2);
    EXPECT_FALSE(window->ShowFrameTime());
}

// What --screenshot writes: the frame drawn once more, with the readout when it is on.
TEST_F(WindowControlsInTheWindowTest, ADrawnFrameShowsTheReadoutWhileItIsOn) {
    Camera& camera = Make("Camera").AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    Frames(1);
    auto yellow = [&] {
        renderer->Render();
        std::vector<uint8_t> rgba;
        int w = 0, h = 0, count = 0;
        if (!renderer->ReadPixels(rgba, w, h)) return -1;
        for (int y = h - 30; y < h; ++y)  // bottom row first: the top rows are the last
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                if (p[0] > 150 && p[1] > 120 && p[2] < 110) ++count;
            }
        return count;
    };
    EXPECT_EQ(yellow(), 0);
    window->SetShowFrameTime(true);
    EXPECT_GT(yellow(), 20);
}

TEST_F(WindowControlsInTheWindowTest, TheReadoutIsDrawnWhileShown) {
    Camera& camera = Make("Camera").AddComponent<Camera>();
    camera.SetClearFlags(Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor(Color::Black());
    VirtualInputDevice device(*input);
    EXPECT_EQ(ReadoutPixels(), 0);
    device.TapKey(KeyCode::F3);
    EXPECT_GT(ReadoutPixels(), 20);
    Frames(1);  // the tap's release
    device.TapKey(KeyCode::F3);
    EXPECT_EQ(ReadoutPixels(), 0);
}

}  // namespace
}  // namespace cw
