#pragma once
// Draws the scene every frame (in EndFrame) through OpenGL 3.3: for each enabled camera in
// depth order, into its part of the window: the sky (blended between day and night by the
// sky material's "_Blend"), the terrain with its trees, opaque meshes, transparent meshes
// (far to near), particle squares; lit by the two strongest directional lights (sun and
// moon), up to sixteen point or spot lights near the camera and the ambient light, fogged as the
// scene settings say. A camera with a higher depth that clears only depth draws the held
// objects over the world. Mesh renderers and terrain pieces whose box lies outside a
// camera's view are skipped for that camera. Then the interface and the debug overlay go
// on top, screenshots are taken and the frame is shown.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/GlProgram.h"
#include "engine/gl/GpuMesh.h"
#include "engine/gl/ShadowMap.h"
#include "engine/gl/TerrainBaker.h"
#include "engine/gl/TerrainDrawer.h"
#include "engine/gl/TextureLibrary.h"
#include "engine/gl/UiDrawer.h"
#include "engine/render/Frustum.h"
#include "engine/scene/EngineSystem.h"

namespace cw {

class Camera;
class SceneObject;
class Window;

class Renderer : public EngineSystem {
public:
    /// A renderer drawing into `window` (which must outlive it).
    explicit Renderer(Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// True when every shader built; a renderer that is not ready draws nothing.
    bool Ready() const { return m_ready; }

    /// Draws the frame into the back buffer (world, interface and, while it is shown, the
    /// frame-time readout; no overlay, no swap).
    void Render();
    /// Reads the drawn frame: RGBA rows, bottom row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    /// Writes the drawn frame as PNG.
    bool WriteScreenshot(const std::string& path) const;
    /// Writes a screenshot to `path` at the end of the next frame.
    void RequestScreenshot(std::string path) { m_requestedScreenshot = std::move(path); }
    /// Average real time per frame over the last second, in milliseconds.
    double FrameMilliseconds() const { return m_frameMs; }
    /// Number of draw calls of the last frame.
    int DrawCalls() const { return m_drawCalls; }
    /// Mesh renderers and terrain pieces the last frame skipped because they lay outside
    /// the view of a camera (counted once per camera).
    int CulledCount() const { return m_culled; }
    /// Turns the skipping of what lies outside a camera's view on or off (on by default;
    /// off draws everything, to compare images and measure).
    void SetViewCulling(bool on) { m_viewCulling = on; }
    bool ViewCulling() const { return m_viewCulling; }
    /// Turns the drawing of copies in one call on or off (on by default). Copies are mesh
    /// renderers with equal meshes, texture, lights and shadow program, and the terrain's
    /// trees (one call per tree shape). Off draws each mesh renderer by itself and the
    /// trees piece by piece, to compare images and measure.
    void SetInstancing(bool on) { m_instancing = on; }
    bool Instancing() const { return m_instancing; }

    /// Draws `model` (lit from the upper left, on a clear background) into a square texture
    /// of `size` pixels named `sprite`, for the interface to show; false when it has no mesh.
    /// The model should stand away from everything else: whatever the view reaches is drawn.
    /// `pixels`, when given, receives the icon (RGBA rows, bottom row first).
    bool BakeIcon(SceneObject& model, const std::string& sprite, int size = 96,
                  std::vector<uint8_t>* pixels = nullptr);

    void BeginFrame() override;
    void EndFrame() override;
    void OnQuit() override;

private:
    struct Lights;
    struct LitProgram {
        std::unique_ptr<GlProgram> program;
        bool built = false;
        uint64_t view = 0;        // the view whose uniforms it holds
        uint64_t pointsView = 0;  // the view and the set of point lights it holds
        uint32_t pointMask = 0;
    };
    // The shadow map of this frame: which directional slot casts, how it is sampled.
    struct ShadowState {
        int filter = 0;  // 0 none, 1 hard, 2 soft
        int slot = 0;
        Matrix4x4 sampleMatrix = Matrix4x4::Identity();
        Vector3 params;  // texel size, normal offset, depth bias
        Frustum reach;   // the box the map covers
    };
    void BakeTerrains();
    void DrawShadowMap();
    void DrawCamera(Camera& camera, int width, int height);
    void DrawSky(Camera& camera, const Lights& lights);
    GlProgram* LitVariant(bool terrain, int pointVariant, int shadows, bool instanced);
    static size_t LitIndex(bool terrain, int pointVariant, int shadows, bool instanced);
    /// The lit program of this view's lights, with the shadow map when `shadowed`, taking
    /// per-copy matrices and colours when `instanced`.
    GlProgram& UseLit(bool terrain, Camera& camera, const Lights& lights, bool shadowed, bool instanced);
    /// True when the shadow map of this frame reaches `box`.
    bool Shadowed(const Bounds& box) const;
    void DrawParticles(Camera& camera);
    /// Draws `copies` of `mesh` in one call (counted) and empties the list.
    void DrawCopies(GpuMesh& mesh, std::vector<GpuInstance>& copies);
    void DrawFrameTime(int width, int height);

    Window& m_window;
    bool m_ready = false;
    bool m_clearTransparent = false;  // icons are drawn on a clear background
    GlProgram m_sky, m_particles;
    // Lit programs by variant (terrain or not, point-light slots), built when first needed.
    std::vector<LitProgram> m_lit;
    uint64_t m_view = 0;  // counts the cameras drawn, so each lit program is set up once per view
    TerrainBaker m_baker;
    ShadowMap m_shadowMap;
    ShadowState m_shadow;
    GpuMeshCache m_meshes;
    TextureLibrary m_textures;
    TerrainDrawer m_terrains;
    UiDrawer m_ui;
    std::unique_ptr<GpuMesh> m_skyTriangle;
    std::unique_ptr<GpuMesh> m_particleMesh;
    std::string m_requestedScreenshot;
    std::chrono::steady_clock::time_point m_lastFrame{};
    double m_frameMs = 0;
    double m_accumulatedMs = 0;
    int m_accumulatedFrames = 0;
    int m_drawCalls = 0;
    int m_culled = 0;
    bool m_viewCulling = true;
    bool m_instancing = true;
};

}  // namespace cw
