#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/gl/Renderer.h"
#include "engine/gl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/terrain/Terrain.h"
#include "tests/support/EngineFixture.h"

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory in quarantine (256 MB by default), which would read as
// growth; a small quarantine leaves the frames' own growth to be seen.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}
#endif

namespace cw {
namespace {

// Resident memory of this process in bytes (0 when /proc is not there).
long long ResidentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &pages, &resident);
    std::fclose(f);
    return read == 2 ? resident * sysconf(_SC_PAGESIZE) : 0;
}

// The renderer as the game runs it: an engine system drawing and showing every frame into
// a window on the offscreen driver, where nothing else makes the rasteriser keep up.
class FramePacingTest : public test::EngineFixture {
protected:
    void SetUp() override {
        RenderSettings::Reset();
        WindowSettings settings;
        settings.width = 960;
        settings.height = 540;
        settings.hidden = true;
        settings.vsync = false;
        window = Window::Open(settings);
        if (!window) GTEST_SKIP() << "no OpenGL context here (see the log)";
        engine->AddSystem<Renderer>(*window);
        BuildWood();
    }
    void TearDown() override {
        engine.reset();  // the renderer goes before the window's context
        window.reset();
        RenderSettings::Reset();
    }
    // Wooded hills, many pixels and few triangles, so that submitting a frame is much faster
    // than drawing it: without a wait, 600 of these frames queue up hundreds of megabytes.
    void BuildWood() {
        SceneObject& cam = Make("Camera");
        cam.GetTransform().SetPosition({0, 25, -90});
        cam.GetTransform().SetEulerAngles({15, 0, 0});
        cam.AddComponent<Camera>();
        SceneObject& sun = Make("Sun");
        sun.GetTransform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>().SetType(Light::Type::Directional);
        SceneObject& ground = Make("Terrain");
        ground.GetTransform().SetPosition({-100, 0, -100});
        TerrainData& data = ground.AddComponent<Terrain>().Data();
        data.SetHeightmapResolution(65);
        data.SetSize({200, 20, 200});
        data.SetLayers({TerrainLayer{"grass", "grass", {10, 10}}, TerrainLayer{"rock", "rock", {8, 8}}});
        for (int z = 0; z < 65; ++z)
            for (int x = 0; x < 65; ++x)
                data.SetHeight(x, z, 0.3f + 0.2f * std::sin(x * 0.4f) * std::cos(z * 0.3f));
        data.SetTreePrototypes({TreePrototype{"Pine", ""}, TreePrototype{"Oak", ""}});
        for (int i = 0; i < 300; ++i) {
            TreeInstance tree;
            tree.position = {std::fmod(i * 0.618f, 1.0f), 0, std::fmod(i * 0.377f, 1.0f)};
            tree.prototypeIndex = i % 2;
            data.AddTreeInstance(tree);
        }
    }

    std::unique_ptr<Window> window;
};

TEST_F(FramePacingTest, AtMostTwoFramesInFlightAndMemoryStaysFlat) {
    Frames(30);  // the driver's own buffers and shader variants settle first
    EXPECT_LE(window->FramesInFlight(), 1) << "the frame before last is always drawn";
    const long long before = ResidentBytes();
    if (before == 0) GTEST_SKIP() << "no /proc/self/statm to read the resident memory from";
    Frames(600);
    const long long grown = ResidentBytes() - before;
    EXPECT_LT(grown, 50ll << 20) << "resident memory grew by " << (grown >> 20) << " MB over 600 frames";
    EXPECT_LE(window->FramesInFlight(), 1);
    window->FinishFrames();
    EXPECT_EQ(window->FramesInFlight(), 0);
}

}  // namespace
}  // namespace cw
