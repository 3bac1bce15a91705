#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/UserDataFolder.h"
#include "engine/gl/Renderer.h"
#include "engine/gl/Screenshot.h"
#include "engine/gl/TerrainDrawer.h"
#include "engine/gl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TexturePaint.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnvironment.h"

namespace cw {
namespace {

// Plain ints appear as numbers in failure messages, where uint8_t would be printed as characters.
struct Rgb {
    int r, g, b;
};

// A small world seen from a fixed camera, drawn offscreen (tests run with SDL's offscreen
// video driver) and read back; through OpenGL 3.3 and through OpenGL ES 3.0 alike.
class RenderFixture : public test::EngineFixture {
protected:
    static constexpr int kWidth = 320, kHeight = 240;

    void SetUp() override {
        // These settings are shared by all tests in the process, so fog or a sky left by one would
        // colour the picture of the next. TearDown resets them for the same reason.
        RenderSettings::Reset();
        // The game's palette comes from its content; these tests paint their own ground.
        SetTexturePaints({{"grass", Color(0.36f, 0.55f, 0.22f), 0.25f, 0},
                          {"sand", Color(0.80f, 0.74f, 0.55f), 0.15f, 0},
                          {"rock", Color(0.50f, 0.49f, 0.47f), 0.35f, 0}});
        OpenWindow(gles);
        if (!window) GTEST_SKIP() << "no " << (gles ? "OpenGL ES 3.0" : "OpenGL 3.3") << " context here";
    }
    void TearDown() override {
        CloseWindow();
        RenderSettings::Reset();
    }
    // Leaves window null when there is no such context, so that the caller can skip. A window of
    // the wrong API or a renderer that is not ready is a fatal failure instead, and in SetUp that
    // keeps the test body from running.
    void OpenWindow(bool es) {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.hidden = true;
        settings.vsync = false;
        settings.gles = es;
        window = Window::Open(settings);
        if (!window) return;
        ASSERT_EQ(window->Gles(), es);
        renderer = std::make_unique<Renderer>(*window);
        ASSERT_TRUE(renderer->Ready())
            << (log.sink->Entries().empty() ? "" : log.sink->Entries().front().message);
    }
    // The renderer works on the window it was given, so it has to go first.
    void CloseWindow() {
        renderer.reset();
        window.reset();
    }

    Camera& MakeCamera(const Vector3& pos, const Vector3& euler) {
        SceneObject& o = Make("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition(pos);
        o.GetTransform().SetEulerAngles(euler);
        return o.AddComponent<Camera>();
    }
    Light& MakeSun(Light::Shadows shadows = Light::Shadows::None) {
        SceneObject& o = Make("Sun");
        o.GetTransform().SetEulerAngles({50, 30, 0});
        Light& l = o.AddComponent<Light>();
        l.SetType(Light::Type::Directional);
        l.SetIntensity(1);
        l.SetShadows(shadows);
        return l;
    }
    // A flat grass terrain 200 m across, its corner at (-100, 0, -100).
    Terrain& MakeFlatTerrain() {
        SceneObject& o = Make("Terrain");
        o.GetTransform().SetPosition({-100, 0, -100});
        Terrain& t = o.AddComponent<Terrain>();
        t.Data().SetSize({200, 20, 200});
        t.Data().SetLayers({TerrainLayer{"grass", "grass", {10, 10}}});
        return t;
    }
    void Draw() {
        Frames(1);
        renderer->Render();
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
        ASSERT_EQ(width, kWidth);
        ASSERT_EQ(height, kHeight);
    }
    // Hilly wooded ground with red cubes all around the camera.
    void BuildWoodWithCubes() {
        MakeCamera({0, 6, -20}, {10, 25, 0});
        MakeSun(Light::Shadows::Soft);
        SceneObject& ground = Make("Terrain");
        ground.GetTransform().SetPosition({-100, 0, -100});
        Terrain& terrain = ground.AddComponent<Terrain>();
        TerrainData& data = terrain.Data();
        data.SetHeightmapResolution(129);
        data.SetSize({200, 20, 200});
        data.SetLayers({TerrainLayer{"grass", "grass", {10, 10}}});
        for (int z = 0; z < 129; ++z)
            for (int x = 0; x < 129; ++x)
                data.SetHeight(x, z, 0.1f + 0.05f * std::sin(x * 0.2f) * std::cos(z * 0.15f));
        data.SetTreePrototypes({TreePrototype{"Pine", ""}, TreePrototype{"Oak", ""}});
        for (int i = 0; i < 120; ++i) {
            TreeInstance tree;
            tree.position = {0.05f + 0.9f * std::fmod(i * 0.618f, 1.0f), 0,
                             0.05f + 0.9f * std::fmod(i * 0.377f, 1.0f)};
            tree.prototypeIndex = i % 2;
            data.AddTreeInstance(tree);
        }
        for (int i = 0; i < 16; ++i) {
            SceneObject& cube = Make("Cube");
            const float angle = i * 0.3927f;
            cube.GetTransform().SetPosition({std::sin(angle) * 15, 4, -20 + std::cos(angle) * 15});
            cube.AddComponent<MeshFilter>(Primitives::Box({2, 2, 2}));
            cube.AddComponent<MeshRenderer>(MakeMaterial("red", Color::Red()));
        }
    }
    // A 4 m post on a 40 m white floor, seen straight down from 10 m, in `ambient` grey light.
    const Camera& PostOnAFloor(float ambient) {
        Camera& cam = MakeCamera({0, 10, 0}, {90, 0, 0});
        cam.SetClearFlags(Camera::ClearFlags::SolidColor);
        RenderSettings::SetAmbientLight({ambient, ambient, ambient, 1});
        SceneObject& floor = Make("Floor");
        floor.AddComponent<MeshFilter>(Primitives::Plane(40, 4));
        floor.AddComponent<MeshRenderer>(MakeMaterial("white", Color::White()));
        SceneObject& post = Make("Post");
        post.GetTransform().SetPosition({0, 2, 0});
        post.AddComponent<MeshFilter>(Primitives::Box({0.6f, 4, 0.6f}));
        post.AddComponent<MeshRenderer>(MakeMaterial("white", Color::White()));
        return cam;
    }
    // The summed channels of the pixel that shows world point `p`.
    int Brightness(const Camera& cam, const Vector3& p) const {
        const Vector3 at = cam.WorldToScreenPoint(p);
        const Rgb c = At(static_cast<int>(at.x), static_cast<int>(at.y));
        return c.r + c.g + c.b;
    }
    // Pixel (x, y), y = 0 at the bottom row.
    Rgb At(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    // Share of the pixels in a row band that satisfy `pred`.
    template <class Pred>
    double Share(int y0, int y1, Pred pred) const {
        int hits = 0, total = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; x += 2, ++total)
                if (pred(At(x, y))) ++hits;
        return total ? static_cast<double>(hits) / total : 0;
    }

    // Stays false for tests on the plain fixture, which therefore begin with desktop OpenGL.
    bool gles = false;
    // Declared before the renderer, so that it is also destroyed after it, members being destroyed
    // in reverse order.
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

class RendererTest : public RenderFixture, public ::testing::WithParamInterface<bool> {
protected:
    // Set in the constructor because SetUp, which runs later, opens the window by this flag.
    RendererTest() { gles = GetParam(); }
};

// Gives the cases readable names. GoogleTest accepts only letters, digits and underscores here, so
// "ES 3.0" would not do.
std::string ApiName(const ::testing::TestParamInfo<bool>& api) {
    return api.param ? "Es30" : "Gl33";
}

// Blue has to lead red clearly and be bright as well, so grey such as (128, 128, 128) and a dark
// night sky do not count.
bool SkyLike(const Rgb& c) {
    return c.b > c.r + 20 && c.b > 100;
}
// The grass paint at full strength is about (92, 140, 56) and passes. The sand paint, about (204,
// 189, 140), fails because its red is above its green.
bool GroundLike(const Rgb& c) {
    return c.g > c.b + 10 && c.g >= c.r;
}
// Asks for a ratio between the channels and not a difference, so a shaded red face still counts as
// long as its red stays above 120, while white and grey never do.
bool RedLike(const Rgb& c) {
    return c.r > 120 && c.r > 2 * c.g && c.r > 2 * c.b;
}

TEST_P(RendererTest, SkyAboveTerrainBelowAndARedCubeAhead) {
    MakeCamera({0, 2, -20}, {0, 0, 0});
    MakeSun();
    MakeFlatTerrain();
    SceneObject& cube = Make("Cube");
    cube.GetTransform().SetPosition({0, 2, -12});
    cube.AddComponent<MeshFilter>(Primitives::Box({2, 2, 2}));
    cube.AddComponent<MeshRenderer>(MakeMaterial("red", Color::Red()));
    Draw();

    // Rows count from the bottom, so this band is the top quarter of the picture. The camera looks
    // level, which puts the horizon near the middle, well away from both bands.
    EXPECT_GT(Share(height * 3 / 4, height, SkyLike), 0.9) << "upper rows should show the sky";
    EXPECT_GT(Share(0, height / 5, GroundLike), 0.9) << "lower rows should show the grass";
    // The camera and the centre of the cube are both 2 m up on the same line, so the middle pixel
    // has to hit the cube.
    const Rgb centre = At(width / 2, height / 2);
    EXPECT_TRUE(RedLike(centre)) << centre.r << " " << centre.g << " " << centre.b;
}

TEST_P(RendererTest, CubeBehindTheCameraAndCulledLayersStayUnseen) {
    Camera& cam = MakeCamera({0, 2, -20}, {0, 0, 0});
    MakeSun();
    SceneObject& behind = Make("Behind");
    behind.GetTransform().SetPosition({0, 2, -25});
    behind.AddComponent<MeshFilter>(Primitives::Box({3, 3, 3}));
    behind.AddComponent<MeshRenderer>(MakeMaterial("red", Color::Red()));
    SceneObject& hidden = Make("Hidden");
    hidden.SetLayer(5);
    hidden.GetTransform().SetPosition({0, 2, -15});
    hidden.AddComponent<MeshFilter>(Primitives::Box({2, 2, 2}));
    hidden.AddComponent<MeshRenderer>(MakeMaterial("red", Color::Red()));
    // Clears bit 5 and nothing else. The cube on that layer stands 5 m straight ahead, so a mask
    // that was ignored would show as a large red patch.
    cam.SetCullingMask(~(1u << 5));
    Draw();
    EXPECT_EQ(Share(0, height, RedLike), 0.0);
}

TEST_P(RendererTest, HeldObjectCameraDrawsOverTheWorld) {
    // The world camera sees a green wall close by; a second camera with a higher depth that
    // clears only depth draws a red object that sits behind the wall in world space.
    Camera& world = MakeCamera({0, 2, 0}, {0, 0, 0});
    MakeSun();
    SceneObject& wall = Make("Wall");
    wall.GetTransform().SetPosition({0, 2, 3});
    wall.AddComponent<MeshFilter>(Primitives::Box({20, 20, 0.5f}));
    wall.AddComponent<MeshRenderer>(MakeMaterial("green", Color::Green()));
    // The two masks divide the layers: this camera leaves out layer 8, and the second one draws
    // nothing but layer 8.
    world.SetCullingMask(~(1u << 8));

    SceneObject& fp = Make("FP Camera");
    fp.GetTransform().SetPosition({0, 2, 0});
    Camera& held = fp.AddComponent<Camera>();
    held.SetDepth(1);
    // The wall's colour stays and its depth goes. With the old depth kept, the wall's front at
    // 2.75 m would hide the axe, whose front is at 4.5 m.
    held.SetClearFlags(Camera::ClearFlags::DepthOnly);
    held.SetFieldOfView(45);
    held.SetCullingMask(1u << 8);
    SceneObject& axe = Make("Axe");
    axe.SetLayer(8);
    axe.GetTransform().SetPosition({0, 2, 5});  // behind the wall
    axe.AddComponent<MeshFilter>(Primitives::Box({1, 1, 1}));
    axe.AddComponent<MeshRenderer>(MakeMaterial("red", Color::Red()));
    Draw();
    EXPECT_TRUE(RedLike(At(width / 2, height / 2)));
    EXPECT_TRUE(GroundLike(At(10, 10)));  // the wall around it
}

TEST_P(RendererTest, SkyBlendTurnsDayIntoNight) {
    MakeCamera({0, 2, 0}, {-30, 0, 0});
    auto sky = std::make_shared<Material>("Sky", "Skybox/Blended");
    RenderSettings::SetSkybox(sky);
    sky->SetFloat("_Blend", 0);
    Draw();
    const Rgb day = At(width / 2, height - 5);
    sky->SetFloat("_Blend", 1);
    Draw();
    const Rgb night = At(width / 2, height - 5);
    EXPECT_GT(day.r + day.g + day.b, 3 * (night.r + night.g + night.b));
    // Stars: points of light far brighter than the sky just beside them; none by day.
    auto spikes = [&] {
        int count = 0;
        for (int y = height / 2; y < height; ++y)
            for (int x = 4; x < width; ++x) {
                const Rgb c = At(x, y), beside = At(x - 4, y);
                if (c.r + c.g + c.b > beside.r + beside.g + beside.b + 90) ++count;
            }
        return count;
    };
    EXPECT_GT(spikes(), 5);
    EXPECT_LT(spikes(), width * height / 100);
    sky->SetFloat("_Blend", 0);
    Draw();
    EXPECT_EQ(spikes(), 0);
}

TEST_P(RendererTest, DenseFogHidesTheDistantCube) {
    MakeCamera({0, 2, -20}, {0, 0, 0});
    MakeSun();
    SceneObject& cube = Make("Cube");
    cube.GetTransform().SetPosition({0, 2, 40});
    cube.AddComponent<MeshFilter>(Primitives::Box({8, 8, 8}));
    cube.AddComponent<MeshRenderer>(MakeMaterial("red", Color::Red()));
    Draw();
    // The cube must be visible before the fog comes; otherwise a cube that is never drawn would
    // pass for a hidden one.
    ASSERT_TRUE(RedLike(At(width / 2, height / 2)));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    // The front of the cube is 56 m away, so exp(-(0.05 * 56)^2) leaves about 0.0004 of its own
    // colour. The pixel should therefore show the fog's grey, 0.5 * 255 or about 128.
    RenderSettings::SetFogDensity(0.05f);
    RenderSettings::SetFogColor({0.5f, 0.5f, 0.5f, 1});
    Draw();
    const Rgb c = At(width / 2, height / 2);
    EXPECT_NEAR(c.r, 128, 12);
    EXPECT_NEAR(c.g, 128, 12);
}

// The ground's layers are baked into one texture: repainting the weights or swapping a
// layer's texture shows at once.
TEST_P(RendererTest, RepaintedGroundShowsItsNewLayers) {
    MakeCamera({0, 10, -20}, {40, 0, 0});
    MakeSun();
    TerrainData& data = MakeFlatTerrain().Data();
    data.SetLayers({TerrainLayer{"grass", "grass", {10, 10}}, TerrainLayer{"sand", "sand", {10, 10}}});
    auto sandLike = [](const Rgb& c) { return c.r > c.g && c.g > c.b + 20; };
    Draw();
    EXPECT_GT(Share(0, height / 3, GroundLike), 0.9);
    std::vector<float> weights = data.Alphamaps();
    // The weights of the two layers alternate, grass at even and sand at odd places, so this moves
    // each point fully to sand and each pair still adds up to 1.
    for (size_t i = 0; i < weights.size(); i += 2) weights[i] = 0, weights[i + 1] = 1;
    ASSERT_TRUE(data.SetAlphamaps(weights));
    Draw();
    EXPECT_GT(Share(0, height / 3, sandLike), 0.9) << "painted over with sand";
    // The rock paint is nearly grey, about (128, 125, 120), so channels close together tell it
    // from grass and sand, where green leads blue by about 50 or more.
    data.SetLayers({TerrainLayer{"rock", "rock", {10, 10}}});
    Draw();
    EXPECT_GT(Share(0, height / 3,
                    [](const Rgb& c) { return std::abs(c.r - c.g) < 16 && std::abs(c.g - c.b) < 16; }),
              0.9)
        << "new layers: rock";
}

// Culling skips only what the camera cannot see: a hilly wooded terrain with cubes all
// around the camera gives the same pixels with culling on and off.
TEST_P(RendererTest, ViewCullingLeavesTheImageUnchanged) {
    BuildWoodWithCubes();
    renderer->SetViewCulling(false);
    Draw();
    EXPECT_EQ(renderer->CulledCount(), 0);
    // A copy, because the next Draw overwrites pixels.
    const std::vector<uint8_t> everything = pixels;
    renderer->SetViewCulling(true);
    Draw();
    // Equal pictures prove something only if culling really left things out, and if part of what
    // matters is still in view.
    EXPECT_GT(renderer->CulledCount(), 10) << "the cubes behind and the far terrain pieces";
    EXPECT_GT(Share(0, height, RedLike), 0.0) << "some cubes are in view";
    size_t differing = 0;
    // Every byte may be compared exactly, since both frames come from the same context and nothing
    // in the scene moves between them.
    for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != everything[i];
    EXPECT_EQ(differing, 0u);
}

// A 4 m post on a white floor, the sun 45 degrees high: its shadow lies on the side the sun
// shines towards, when the quality has shadows and the light's flag asks for them.
TEST_P(RendererTest, APostCastsItsShadowWhereTheSunSays) {
    struct Case {
        GraphicsQuality quality;
        Light::Shadows shadows;
        float sunYaw;  // 90: the light travels towards +x
        bool shadowed;
    };
    const Case cases[] = {
        {GraphicsQuality::Medium, Light::Shadows::Soft, 90, true},
        {GraphicsQuality::Medium, Light::Shadows::Soft, -90, true},
        {GraphicsQuality::High, Light::Shadows::Hard, 90, true},
        {GraphicsQuality::Low, Light::Shadows::Soft, 90, false},
        {GraphicsQuality::Medium, Light::Shadows::None, 90, false},
    };
    const Camera& cam = PostOnAFloor(0.2f);
    Light& sun = MakeSun();
    auto brightness = [&](const Vector3& p) { return Brightness(cam, p); };
    for (const Case& c : cases) {
        Graphics::SetQuality(c.quality);
        sun.SetShadows(c.shadows);
        sun.GetTransform().SetEulerAngles({45, c.sunYaw, 0});
        Draw();
        const float side = c.sunYaw > 0 ? 1.0f : -1.0f;
        const int downwind = brightness({2.5f * side, 0, 0}), upwind = brightness({-2.5f * side, 0, 0});
        const int beside = brightness({2.5f * side, 0, 2});
        const std::string what =
            std::string(Graphics::QualityName(c.quality)) + " yaw " + std::to_string(c.sunYaw);
        EXPECT_GT(upwind, 300) << what << ": the sunny side is lit";
        EXPECT_NEAR(beside, upwind, 6) << what << ": beside the shadow the floor is lit";
        if (c.shadowed)
            EXPECT_LT(downwind, upwind / 2) << what << ": the shadow falls away from the sun";
        else
            EXPECT_NEAR(downwind, upwind, 6) << what << ": no shadow";
    }
    Graphics::SetQuality(GraphicsQuality::Medium);
}

// The shadow's edge is soft: across the side of a post's shadow the floor passes through
// values between shadowed and lit over several pixels, more of them than a hard shadow's.
TEST_P(RendererTest, ASoftShadowEdgeLiesBetweenLitAndShadowed) {
    const Camera& cam = PostOnAFloor(0.2f);
    Light& sun = MakeSun();
    sun.GetTransform().SetEulerAngles({45, 90, 0});  // the shadow runs along +x, 0.6 m wide
    auto brightness = [&](const Vector3& p) { return Brightness(cam, p); };
    // Across the shadow at x = 2.5 m, pixel by pixel: how many lie clearly between the
    // shadow's middle and the lit floor beside it.
    auto between = [&](Light::Shadows shadows) {
        sun.SetShadows(shadows);
        Draw();
        const int dark = brightness({2.5f, 0, 0}), lit = brightness({2.5f, 0, 1.5f});
        EXPECT_LT(dark, lit / 2) << "a shadow at all";
        const int margin = (lit - dark) / 8;
        const Vector3 from = cam.WorldToScreenPoint({2.5f, 0, -1.5f}),
                      to = cam.WorldToScreenPoint({2.5f, 0, 1.5f});
        const int x = static_cast<int>(from.x);
        int count = 0;
        for (int y = static_cast<int>(std::min(from.y, to.y)); y <= static_cast<int>(std::max(from.y, to.y));
             ++y) {
            const Rgb c = At(x, y);
            const int b = c.r + c.g + c.b;
            count += b > dark + margin && b < lit - margin;
        }
        return count;
    };
    const int hard = between(Light::Shadows::Hard), soft = between(Light::Shadows::Soft);
    EXPECT_GE(soft, 4) << "both edges blend over a few pixels";
    EXPECT_GT(soft, hard) << "softer than the hard shadow (" << hard << " pixels between)";
}

// The stronger directional light casts the shadow: the moon at night (the sun gone) and at
// dusk (the sun weaker), the sun by day; the other light's side of the post stays lit.
TEST_P(RendererTest, TheMoonCastsTheShadowAtNight) {
    struct Case {
        const char* when;
        float sun, moon;   // intensities; the sun shines towards +x, the moon towards -x
        float shadowSide;  // where the shadow lies: +1 (the sun's) or -1 (the moon's)
    };
    const Case cases[] = {
        {"night", 0, 0.4f, -1},
        {"dusk", 0.1f, 0.4f, -1},
        {"day", 1, 0.3f, +1},
    };
    const Camera& cam = PostOnAFloor(0.1f);
    Light& sun = MakeSun(Light::Shadows::Soft);
    sun.GetTransform().SetEulerAngles({45, 90, 0});
    Light& moon = MakeSun(Light::Shadows::Soft);
    moon.GetTransform().SetEulerAngles({45, -90, 0});
    auto brightness = [&](const Vector3& p) { return Brightness(cam, p); };
    for (const Case& c : cases) {
        sun.SetIntensity(c.sun);
        moon.SetIntensity(c.moon);
        Draw();
        const int shadow = brightness({2.5f * c.shadowSide, 0, 0});
        const int other = brightness({-2.5f * c.shadowSide, 0, 0});
        const int beside = brightness({2.5f * c.shadowSide, 0, 2});
        EXPECT_LT(shadow, beside * 6 / 10) << c.when << ": the stronger light's shadow";
        EXPECT_NEAR(other, beside, 8) << c.when << ": the weaker light casts none";
    }
}

// A spot light 6 m above a white floor pointing down lights a disc: full strength inside
// the inner cone, fading across the edge, nothing outside; a point light with the same
// range lights the floor all around.
TEST_P(RendererTest, SpotLightLightsADiscOfTheFloor) {
    Camera& cam = MakeCamera({0, 12, 0}, {90, 0, 0});
    cam.SetClearFlags(Camera::ClearFlags::SolidColor);
    cam.SetBackgroundColor(Color::Black());
    // Without ambient light and with a black background, whatever is bright in the picture was lit
    // by the lamp.
    RenderSettings::SetAmbientLight(Color::Black());
    SceneObject& floor = Make("Floor");
    floor.AddComponent<MeshFilter>(Primitives::Plane(40, 20));
    floor.AddComponent<MeshRenderer>(MakeMaterial("white", Color::White()));
    SceneObject& lamp = Make("Lamp");
    // The lamp hangs between the camera and the floor but has no mesh, so it does not hide the
    // disc below it.
    lamp.GetTransform().SetPosition({0, 6, 0});
    lamp.GetTransform().SetEulerAngles({90, 0, 0});
    Light& light = lamp.AddComponent<Light>();
    light.SetType(Light::Type::Spot);
    light.SetRange(20);
    light.SetIntensity(2);
    light.SetSpotAngle(40);       // edge at 6 * tan(20 deg) = 2.18 m
    light.SetInnerSpotAngle(20);  // full strength within 6 * tan(10 deg) = 1.06 m
    auto brightness = [&](float metresFromCentre) {
        const Vector3 p = cam.WorldToScreenPoint({metresFromCentre, 0, 0});
        const Rgb c = At(static_cast<int>(p.x), static_cast<int>(p.y));
        return c.r + c.g + c.b;
    };
    Draw();
    // The points are chosen by the two radii above: 0.8 m is inside the inner cone, 1.7 m lies
    // between 1.06 m and 2.18 m where the light fades, and 3.5 m is beyond the edge.
    const int centre = brightness(0), inner = brightness(0.8f);
    const int edge = brightness(1.7f), outside = brightness(3.5f);
    EXPECT_GT(centre, 300);
    EXPECT_GT(inner, centre * 3 / 4) << "full strength inside the inner cone";
    EXPECT_LT(edge, inner * 3 / 4) << "fading across the edge";
    EXPECT_GT(edge, 6) << "but not cut off";
    EXPECT_LE(outside, 3) << "nothing outside the cone";
    // The single points could miss light that spills elsewhere, so the lit share of the whole
    // picture is limited as well.
    EXPECT_LT(Share(0, height, [](const Rgb& c) { return c.r + c.g + c.b > 30; }), 0.25);

    // Only the type changes. The point at 3.5 m, dark a moment ago, is sqrt(36 + 12.25) = 6.9 m
    // from the lamp and so within its range of 20 m.
    light.SetType(Light::Type::Point);
    Draw();
    EXPECT_GT(brightness(3.5f), 60) << "a point light lights the floor around it";
    EXPECT_GT(Share(0, height, [](const Rgb& c) { return c.r + c.g + c.b > 30; }), 0.6);
}

TEST_P(RendererTest, SixteenPointLightsEachLightTheirPatchOfTheFloor) {
    Camera& cam = MakeCamera({0, 30, 0}, {90, 0, 0});
    cam.SetClearFlags(Camera::ClearFlags::SolidColor);
    cam.SetBackgroundColor(Color::Black());
    RenderSettings::SetAmbientLight(Color::Black());
    SceneObject& floor = Make("Floor");
    floor.AddComponent<MeshFilter>(Primitives::Plane(60, 30));
    floor.AddComponent<MeshRenderer>(MakeMaterial("white", Color::White()));
    std::vector<Vector3> spots;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            spots.push_back({(column - 1.5f) * 7, 0, (row - 1.5f) * 7});
            SceneObject& lamp = Make("Lamp");
            lamp.GetTransform().SetPosition(spots.back() + Vector3{0, 1, 0});
            Light& light = lamp.AddComponent<Light>();
            light.SetType(Light::Type::Point);
            light.SetRange(3);
            light.SetIntensity(2);
        }
    Draw();
    auto brightness = [&](const Vector3& at) {
        const Vector3 p = cam.WorldToScreenPoint(at);
        const Rgb c = At(static_cast<int>(p.x), static_cast<int>(p.y));
        return c.r + c.g + c.b;
    };
    for (const Vector3& spot : spots) {
        EXPECT_GT(brightness(spot), 150) << spot.x << " " << spot.z;
        EXPECT_LE(brightness(spot + Vector3{3.5f, 0, 0}), 3) << "beyond its range: dark";
    }
}

TEST_P(RendererTest, FilledImageCoversItsShareOfTheRectangle) {
    Camera& cam = MakeCamera({0, 2, 0}, {0, 0, 0});
    cam.SetClearFlags(Camera::ClearFlags::SolidColor);
    cam.SetBackgroundColor(Color::Black());
    SceneObject& root = Make("GUI");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    // One canvas unit is one pixel in this mode, so the rectangles can be checked by counting
    // pixels.
    canvas.SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    struct Case {
        Image::FillMethod method;
        float amount;
    };
    const Case cases[] = {{Image::FillMethod::Horizontal, 0.3f},
                          {Image::FillMethod::Vertical, 0.6f},
                          {Image::FillMethod::Radial360, 0.25f},
                          {Image::FillMethod::Radial360, 0.8f}};
    SceneObject& bar = Make("Bar", &root.GetTransform());
    // Anchored to the bottom left corner, the bar covers x from 60 to 259 and y from 70 to 169,
    // which are the bounds of the counting loops below.
    bar.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {200, 100}, {60, 70});
    Image& image = bar.AddComponent<Image>();
    image.SetColor(Color::Red());
    image.SetType(Image::Type::Filled);
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillAmount(c.amount);
        Draw();
        int red = 0;
        for (int y = 70; y < 170; ++y)
            for (int x = 60; x < 260; ++x)
                if (RedLike(At(x, y))) ++red;
        // The rectangle has 200 * 100 = 20000 pixels, so a horizontal fill of 0.3 should give
        // about 6000 red ones. The tolerance of 600 leaves room for the slanted edges of the
        // radial fills.
        EXPECT_NEAR(red / 20000.0, c.amount, 0.03) << static_cast<int>(c.method);
        EXPECT_FALSE(RedLike(At(30, 30)));  // nothing outside the rectangle
    }
}

TEST_P(RendererTest, RichTextRunsDrawInTheirColoursInsideTheirRectangle) {
    Camera& cam = MakeCamera({0, 2, 0}, {0, 0, 0});
    cam.SetClearFlags(Camera::ClearFlags::SolidColor);
    cam.SetBackgroundColor(Color::Black());
    SceneObject& root = Make("GUI");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
    SceneObject& label = Make("Label", &root.GetTransform());
    label.AddComponent<RectTransform>().Set({0, 0}, {0, 0}, {0, 0}, {300, 60}, {10, 100});
    Text& text = label.AddComponent<Text>();
    text.SetFontSize(32);
    text.SetColor(Color::White());
    // One colour is given by name and one as hex digits. A run whose tag was ignored would appear
    // in the white base colour, which neither count accepts.
    text.SetText("<color=red>RED</color> <color=#00FF00>GREEN</color>");
    Draw();
    int red = 0, green = 0, outside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = At(x, y);
            // Faint pixels are ignored, so only clearly visible ones count as drawn outside the
            // rectangle.
            const bool lit = c.r + c.g + c.b > 150;
            const bool inside = x >= 10 && x < 310 && y >= 100 && y < 160;
            if (lit && !inside) ++outside;
            if (inside && RedLike(c)) ++red;
            if (inside && c.g > 150 && c.r < 100 && c.b < 100) ++green;
        }
    // Lower bounds only, since the exact number of full-coloured pixels depends on the shapes of
    // the letters.
    EXPECT_GT(red, 40);
    EXPECT_GT(green, 60);
    EXPECT_EQ(outside, 0);
}

TEST_P(RendererTest, ScreenshotIsAnOpaquePng) {
    MakeCamera({0, 2, 0}, {0, 0, 0});
    MakeSun();
    MakeFlatTerrain();
    Draw();
    // One folder per process: CTest runs the cases of each API side by side.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("cw_render_test_" + std::to_string(::getpid()));
    const std::string path = (dir / "nested" / "shot.png").string();
    // Takes away both folders, should an earlier process with the same id have left them, so
    // WriteScreenshot has to create the whole path itself.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(renderer->WriteScreenshot(path));
    // The file holds exactly the frame, top row first.
    int w = 0, h = 0, channels = 0;
    // The last argument asks for three bytes to a pixel whatever the file holds, so the loop steps
    // by 3 in the file's data and by 4 in the frame's.
    unsigned char* rgb = stbi_load(path.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(rgb, nullptr) << stbi_failure_reason();
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    size_t differing = 0;
    // The file begins with the top row and the frame with the bottom one, so row y of the file is
    // row h - 1 - y of the frame: of 240 rows, row 0 belongs to row 239.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                differing += rgb[(static_cast<size_t>(y) * w + x) * 3 + c] !=
                             pixels[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + c];
    stbi_image_free(rgb);
    EXPECT_EQ(differing, 0u);
    std::filesystem::remove_all(dir);
}

// The mean and the share of far-off channels between two frames.
struct FrameDifference {
    double mean = 0, farShare = 0;
};
FrameDifference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    long long sum = 0;
    size_t far = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const int d = std::abs(a[i] - b[i]);
        sum += d;
        far += d > 24;
    }
    const double n = a.empty() ? 1.0 : static_cast<double>(a.size());
    return {static_cast<double>(sum) / n, static_cast<double>(far) / n};
}

// 200 posts built one by one (each its own, equal mesh) draw as copies of one upload in a
// handful of calls, shadows too, and look exactly as drawn one by one; each keeps its colour.
TEST_P(RendererTest, EqualMeshesDrawAsCopiesInAFewCallsAndLookTheSame) {
    Camera& cam = MakeCamera({0, 30, -30}, {45, 0, 0});
    cam.SetClearFlags(Camera::ClearFlags::SolidColor);
    MakeSun(Light::Shadows::Soft);
    SceneObject& floor = Make("Floor");
    floor.AddComponent<MeshFilter>(Primitives::Plane(60, 4));
    floor.AddComponent<MeshRenderer>(MakeMaterial("white", Color::White()));
    for (int i = 0; i < 200; ++i) {
        SceneObject& post = Make("Post");
        post.GetTransform().SetPosition({-19 + 2.0f * (i % 20), 1, -9 + 2.0f * (i / 20)});
        post.GetTransform().SetEulerAngles({0, 7.0f * i, 0});
        post.AddComponent<MeshFilter>(Primitives::Box({0.5f, 2, 0.5f}));
        post.AddComponent<MeshRenderer>(MakeMaterial("post", i == 105 ? Color::Blue() : Color::Red()));
    }
    renderer->SetInstancing(false);
    Draw();
    EXPECT_GT(renderer->DrawCalls(), 400) << "each post once in the map and once in the view";
    const std::vector<uint8_t> oneByOne = pixels;
    renderer->SetInstancing(true);
    Draw();
    EXPECT_LE(renderer->DrawCalls(), 8);
    const FrameDifference d = Compare(pixels, oneByOne);
    EXPECT_LT(d.mean, 0.05);
    EXPECT_LT(d.farShare, 0.0005);
    // The blue post stands where it was put, in its own colour; its red neighbours in theirs.
    const Vector3 blue = cam.WorldToScreenPoint({-19 + 2.0f * 5, 1.8f, -9 + 2.0f * 5});
    const Rgb c = At(static_cast<int>(blue.x), static_cast<int>(blue.y));
    EXPECT_TRUE(c.b > 2 * c.r && c.b > 60) << c.r << " " << c.g << " " << c.b;
    const Vector3 red = cam.WorldToScreenPoint({-19 + 2.0f * 6, 1.8f, -9 + 2.0f * 5});
    EXPECT_TRUE(RedLike(At(static_cast<int>(red.x), static_cast<int>(red.y))));
}

// The terrain's trees draw as copies of their shapes: 200 trees of one prototype take a
// few calls (no more than with a single tree), and look as the same trees placed into one
// mesh did; a felled tree stays away.
TEST_P(RendererTest, TerrainTreesDrawAsCopiesWhereTheirMeshesStood) {
    Camera& cam = MakeCamera({0, 12, -60}, {12, 0, 0});
    MakeSun(Light::Shadows::Soft);
    Terrain& terrain = MakeFlatTerrain();
    TerrainData& data = terrain.Data();
    data.SetTreePrototypes({TreePrototype{"Oak", ""}});
    auto plant = [&](float x, float z, float width) {
        TreeInstance tree;
        tree.position = {(x + 100) / 200, 0, (z + 100) / 200};
        tree.widthScale = width;
        tree.prototypeIndex = 0;
        data.AddTreeInstance(tree);
    };
    Draw();
    const std::vector<uint8_t> bare = pixels;
    plant(0, -40, 1);
    plant(8, -40, 0);  // felled: scaled to nothing
    Draw();
    const int oneTree = renderer->DrawCalls();
    auto changed = [&](const Vector3& p) {
        const Vector3 at = cam.WorldToScreenPoint(p);
        const size_t i = (static_cast<size_t>(at.y) * width + static_cast<size_t>(at.x)) * 4;
        return std::abs(pixels[i] - bare[i]) + std::abs(pixels[i + 1] - bare[i + 1]) +
               std::abs(pixels[i + 2] - bare[i + 2]);
    };
    EXPECT_GT(changed({0, 9 * 0.68f, -40}), 60) << "the crown stands where the record is";
    EXPECT_GT(changed({0, 1, -40}), 60) << "and its trunk";
    EXPECT_EQ(changed({8, 9 * 0.68f, -40}), 0) << "the felled tree is gone";
    for (int i = 0; i < 199; ++i) plant(-60 + 6.0f * (i % 20), -20 + 8.0f * (i / 20), 1);
    Draw();
    EXPECT_LE(renderer->DrawCalls(), oneTree + 4) << "two shapes, shadowed or not, in the view and the map";
    const std::vector<uint8_t> copies = pixels;

    // The same trees as one mesh of their own (the records' meshes, no terrain trees).
    Mesh trunksMesh, crownsMesh;
    TerrainDrawer::BuildTrees(data, trunksMesh, crownsMesh);
    data.SetTreeInstances({});
    for (const auto& [mesh, texture] : {std::pair{std::make_shared<Mesh>(trunksMesh), "bark"},
                                        std::pair{std::make_shared<Mesh>(crownsMesh), "leaves"}}) {
        SceneObject& part = Make("Trees");
        part.GetTransform().SetPosition(terrain.GetPosition());
        part.AddComponent<MeshFilter>(mesh);
        std::shared_ptr<Material> material = MakeMaterial(texture, Color::White());
        material->SetMainTexture(texture);
        part.AddComponent<MeshRenderer>(material);
    }
    Draw();
    const FrameDifference d = Compare(copies, pixels);
    EXPECT_LT(d.mean, 0.5);
    EXPECT_LT(d.farShare, 0.002);
}

// The phone's API draws what the desktop's does: the same wooded, fogged, lamp-lit scene
// through both, compared pixel by pixel.
using BothApisTest = RenderFixture;

TEST_F(BothApisTest, OpenGlEsDrawsWhatOpenGlDraws) {
    BuildWoodWithCubes();
    SceneObject& lamp = Make("Lamp");
    lamp.GetTransform().SetPosition({0, 3, -10});
    Light& light = lamp.AddComponent<Light>();
    light.SetType(Light::Type::Point);
    light.SetRange(12);
    light.SetIntensity(2);
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    RenderSettings::SetFogDensity(0.01f);
    Draw();
    const std::vector<uint8_t> desktop = pixels;
    // The scene belongs to the engine and not to the window, so the same objects are drawn again
    // once the second window is open.
    CloseWindow();
    OpenWindow(true);
    if (!window) GTEST_SKIP() << "no OpenGL ES 3.0 context here";
    Draw();
    ASSERT_EQ(pixels.size(), desktop.size());
    // Two drivers may round and smooth edges differently, so equality is not asked for. The mean
    // catches a slight shift of the whole picture, the count a small region that is plainly wrong:
    // of 320 * 240 * 4 = 307200 bytes at most 614 may be off by more than 24.
    long long sum = 0;
    size_t far = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int d = std::abs(pixels[i] - desktop[i]);
        sum += d;
        far += d > 24;
    }
    EXPECT_LT(static_cast<double>(sum) / pixels.size(), 1.0) << "mean difference per channel";
    EXPECT_LT(static_cast<double>(far) / pixels.size(), 0.002) << "channels off by more than 24";
}

// Parameterised tests run only through such an instantiation. Bool yields false and true, so each
// case runs as Gl33 and as Es30.
INSTANTIATE_TEST_SUITE_P(Apis, RendererTest, ::testing::Bool(), ApiName);

TEST(ScreenshotFolderTest, FollowsXdgDataHome) {
    test::ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", "/tmp/cw-xdg");
    EXPECT_EQ(Screenshot::DefaultFolder(), "/tmp/cw-xdg/cinderwood/screenshots");
    // With the variable gone, the folder has to fall back to .local/share under the home folder,
    // the default of the XDG base directory standard.
    environment.Set("XDG_DATA_HOME", nullptr);
    const char* home = std::getenv("HOME");
    // Without HOME there is no expected path to compare with.
    if (home) {
        EXPECT_EQ(Screenshot::DefaultFolder(), std::string(home) + "/.local/share/cinderwood/screenshots");
        // A relative data home is ignored, as for the save store: both stay in one folder.
        environment.Set("XDG_DATA_HOME", "relative/dir");
        EXPECT_EQ(Screenshot::DefaultFolder(), std::string(home) + "/.local/share/cinderwood/screenshots");
        // Compared with the save folder's own function as well, so a change to only one of the two
        // rules fails here.
        EXPECT_EQ(Screenshot::DefaultFolder(), UserDataFolder() + "/screenshots");
    }
}

}  // namespace
}  // namespace cw
