/*
 * Draws a frame with OpenGL: stale terrain textures, a shadow map from one directional light, each
 * camera's view, the interface, then screenshots and the buffer swap. BeginFrame updates controls
 * and opens the overlay; EndFrame does the drawing. DrawShadowMap fills m_shadow, which the lit
 * programs read later through Shadowed and UseLit, so it must run before the cameras. Lit shaders
 * are variants built on demand, and m_view, raised for each camera drawn, tells a variant whether
 * its uniforms are stale. BakeIcon sends a single model through the same camera path into a
 * texture.
 */
#include "engine/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

#include "engine/core/Display.h"
#include "engine/core/Log.h"
#include "engine/gl/Overlay.h"
#include "engine/gl/Screenshot.h"
#include "engine/gl/Shaders.h"
#include "engine/gl/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/terrain/Terrain.h"
#include "engine/ui/UiDrawList.h"

namespace cw {

namespace {
// A night camp has torches, lamps and fires in view at once: sixteen are drawn.
constexpr int kMaxPointLights = 16;
// Point-light slots of the lit programs: the fewest that hold the lights of a view.
constexpr int kPointSlots[] = {0, 1, 2, 4, 8, 16};
// Must equal the number of entries in kPointSlots: it bounds the search in PointVariant and sizes
// m_lit.
constexpr int kPointVariants = 6;
}  // namespace

// The lights of a view or of a single draw, laid out so that a whole array uploads from its first
// element. pointPosRange holds the position and one over the range, while pointRange keeps the
// plain range for reach tests on the CPU. Bits of pointMask refer to slots of the view's full
// list, even after the lights have been packed into fewer slots, so within one view equal masks
// mean equal sets of point lights.
struct Renderer::Lights {
    int dirCount = 0;
    float dirDirection[2][3] = {};
    float dirColor[2][3] = {};
    int pointCount = 0;
    float pointPosRange[kMaxPointLights][4] = {};
    float pointColor[kMaxPointLights][3] = {};
    float pointSpot[kMaxPointLights][4] =
        {};  // spot: direction, cosine of the cone's half angle; point: w = -2
    float pointSpotInner[kMaxPointLights] = {};
    float pointRange[kMaxPointLights] = {};
    uint32_t pointMask = 0;  // which of the view's point lights these are
};

namespace {

// The index is also the value of m_shadow.filter and of the SHADOWS define, so the order matters.
constexpr int kShadowVariants = 3;  // none, hard, soft

// The two strongest enabled directional lights, strongest first (sun and moon).
std::vector<Light*> DirectionalLights() {
    std::vector<Light*> directional;
    for (Light* l : Light::ActiveLights())
        if (l->Intensity() > 0 && l->GetType() == Light::Type::Directional) directional.push_back(l);
    // Stable, so that lights of equal intensity keep their order. DrawShadowMap stores an index
    // into this list and DrawCamera fills its slots from a second call; the two must agree on
    // which light is which.
    std::stable_sort(directional.begin(), directional.end(),
                     [](Light* a, Light* b) { return a->Intensity() > b->Intensity(); });
    if (directional.size() > 2) directional.resize(2);
    return directional;
}

// Finds the first variant with enough slots: 3 lights step past 0, 1 and 2 and stop at index 3,
// which has 4 slots; 9 lights end at index 5 with 16.
int PointVariant(int lights) {
    int v = 0;
    while (v + 1 < kPointVariants && kPointSlots[v] < lights) ++v;
    return v;
}

bool InMask(const SceneObject& o, uint32_t mask) {
    // The & 31 keeps the shift within the mask's 32 bits, since a shift by 32 or more is
    // undefined; layer 33 would test bit 1.
    return (mask >> (o.Layer() & 31)) & 1u;
}

struct Drawable {
    MeshRenderer* renderer;
    std::shared_ptr<Material> material;
    std::shared_ptr<Mesh> mesh;
};

// The enabled mesh renderers of layers in `mask` that have a material and a mesh with triangles.
std::vector<Drawable> DrawableMeshes(const Engine& engine, uint32_t mask) {
    std::vector<Drawable> out;
    for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->Enabled() || !InMask(renderer->GameObject(), mask)) continue;
        const MeshFilter* filter = renderer->GameObject().GetComponent<MeshFilter>();
        std::shared_ptr<Material> material = renderer->SharedMaterial();
        if (!filter || !filter->SharedMesh() || !material || filter->SharedMesh()->TriangleCount() == 0)
            continue;
        out.push_back({renderer, std::move(material), filter->SharedMesh()});
    }
    return out;
}

// Appends `copies` (terrain-local) moved by the terrain's position `at`.
void AppendMoved(const std::vector<GpuInstance>& copies, const Vector3& at, std::vector<GpuInstance>& out) {
    for (GpuInstance copy : copies) {
        // Elements 12 to 14 are the translation column. Only the position changes, so the copy's
        // normal matrix stays right. The loop variable is a copy, which leaves the terrain's
        // cached instances untouched.
        copy.model[12] += at.x, copy.model[13] += at.y, copy.model[14] += at.z;
        out.push_back(copy);
    }
}

Color SkyColor(const Material* sky, const char* name, const Color& fallback) {
    return sky && sky->HasProperty(name) ? sky->GetColor(name) : fallback;
}

void SetVec3(const Color& c, float out[3]) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
}
}  // namespace

Renderer::Renderer(Window& window) : m_window(window) {
    // 2 * 2 * 6 * 3 = 72 entries, one for each value of LitIndex. It has to happen before the
    // first LitVariant call, which indexes into it.
    m_lit.resize(2 * 2 * kPointVariants * kShadowVariants);
    // The variants without point lights now, so that Ready tells whether the lit shader
    // builds at all; the others when a view first needs them.
    m_ready = LitVariant(false, 0, 0, false) && LitVariant(true, 0, 0, false) &&
              LitVariant(false, 0, 0, true) && m_baker.Init() && m_shadowMap.Init() &&
              m_sky.Build("sky", Shaders::kSkyVertex, Shaders::kSkyFragment) &&
              m_particles.Build("particles", Shaders::kParticleVertex, Shaders::kParticleFragment) &&
              m_ui.Init(m_textures);
    // The chain above stops at its first failure, so later members may be uninitialised here.
    // m_ready stays false, and Render and BakeIcon check it before using them.
    if (!m_ready) {
        Log::Error("The renderer's shaders did not build; nothing will be drawn.");
        return;
    }
    m_skyTriangle = std::make_unique<GpuMesh>();
    // One oversized triangle covers the whole screen: its long edge runs from (3, -1) to (-1, 3)
    // and passes exactly through the corner (1, 1) of the -1 to 1 square.
    const std::vector<GpuVertex> tri = {{{-1, -1, 0}, {0, 0, 1}, {0, 0}, {1, 1, 1, 1}},
                                        {{3, -1, 0}, {0, 0, 1}, {0, 0}, {1, 1, 1, 1}},
                                        {{-1, 3, 0}, {0, 0, 1}, {0, 0}, {1, 1, 1, 1}}};
    m_skyTriangle->Upload(tri, {0, 1, 2}, false);
    m_particleMesh = std::make_unique<GpuMesh>();
    m_lastFrame = std::chrono::steady_clock::now();
}

Renderer::~Renderer() = default;

void Renderer::BeginFrame() {
    // The input system (added before the renderer) has built this frame's state by now.
    m_window.Controls().Update(Overlay::WantsPointer());
    // m_frameMs is 0 until the first frame has ended; the floor of 1 ms keeps the overlay's time
    // step above zero. A 20 ms average gives 0.02 s.
    Overlay::NewFrame(static_cast<float>(std::max(m_frameMs, 1.0) / 1000.0));
}

void Renderer::EndFrame() {
    Render();
    Overlay::Render();
    // Screenshots are taken after the overlay is drawn and before the swap, because the back
    // buffer's contents are undefined once swapped.
    if (!m_requestedScreenshot.empty()) {
        WriteScreenshot(m_requestedScreenshot);
        m_requestedScreenshot.clear();
    }
    if (m_window.TakeScreenshotRequest()) WriteScreenshot(Screenshot::NextDefaultPath());
    m_window.Swap();

    const auto now = std::chrono::steady_clock::now();
    m_accumulatedMs += std::chrono::duration<double, std::milli>(now - m_lastFrame).count();
    ++m_accumulatedFrames;
    m_lastFrame = now;
    // The average is renewed about once a second: 50 frames over 1000 ms give 20 ms. The test for
    // 0 publishes the very first frame at once, so the display does not stay at zero for a second.
    if (m_accumulatedMs >= 1000 || m_frameMs == 0) {
        m_frameMs = m_accumulatedMs / m_accumulatedFrames;
        m_accumulatedMs = 0;
        m_accumulatedFrames = 0;
    }
}

void Renderer::OnQuit() {
    Overlay::Shutdown();
}

bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    width = m_window.Width();
    height = m_window.Height();
    return Screenshot::ReadBackBuffer(width, height, rgba);
}

bool Renderer::WriteScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Error("Cannot read the frame for the screenshot " + path + ".");
        return false;
    }
    return Screenshot::WritePng(path, w, h, rgba);
}

// Draws `model` through DrawCamera into a temporary frame buffer, reads the pixels back and stores
// them as the texture `sprite`. It borrows shared state for this (the display size,
// m_clearTransparent, m_shadow.filter) and a camera object in the model's own scene, which is
// destroyed on success and on failure alike. Returns false when the renderer is not ready, the
// size is below 1, the model has no mesh renderer or the frame buffer is incomplete.
bool Renderer::BakeIcon(SceneObject& model, const std::string& sprite, int size,
                        std::vector<uint8_t>* pixels) {
    if (!m_ready || size < 1) return false;
    Vector3 low, high;
    bool any = false;
    for (MeshRenderer* r : model.GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = r->WorldBounds();
        // The first box seeds both corners; starting from the zero vector would stretch the result
        // to the world's origin.
        low = any ? Vector3::Min(low, b.Min()) : b.Min();
        high = any ? Vector3::Max(high, b.Max()) : b.Max();
        any = true;
    }
    if (!any) return false;
    const Bounds box = Bounds::FromMinMax(low, high);
    // The floor keeps the clip planes and the distance above zero for a model without extent.
    const float radius = std::max(box.extents.Magnitude(), 0.01f);

    // A camera of its own, a third of the way round and a little above, that sees only the model.
    SceneObject& eye = model.GetScene().CreateObject("Icon Camera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(30);
    camera.SetNearClipPlane(radius * 0.5f);
    camera.SetFarClipPlane(radius * 8);
    camera.SetClearFlags(Camera::ClearFlags::SolidColor);
    camera.SetBackgroundColor({0, 0, 0, 0});
    const Vector3 towards = Vector3(-0.55f, 0.45f, -0.7f).Normalized();
    // A sphere fills a 30 degree view when its centre lies radius / sin(15 degrees) away, about
    // 3.86 radii; 5 percent of margin makes it 4.06. The model then spans about 3.06 to 5.06
    // radii, well between the clip planes at 0.5 and 8.
    const float distance = radius / std::sin(15.0f * 3.14159265f / 180.0f) * 1.05f;
    eye.GetTransform().SetPosition(box.center + towards * distance);
    eye.GetTransform().LookAt(box.center);
    camera.SetEnabled(false);  // drawn here only, never by the frame

    GLuint framebuffer = 0, colour = 0, depth = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenTextures(1, &colour);
    glBindTexture(GL_TEXTURE_2D, colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    bool drawn = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The cast makes the product a size_t, so a large icon does not overflow int. A size of 128
    // needs 65536 bytes.
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 0);
    if (drawn) {
        // The camera's pixel rectangle follows the display: make the display the icon for now.
        const Vector2 display = Display::Size();
        Display::SetSize(size, size);
        // Makes DrawCamera clear to alpha 0 instead of 1, so pixels the model does not cover stay
        // transparent.
        m_clearTransparent = true;
        // With filter 0, Shadowed rejects every box, so the icon ignores the map made for the last
        // frame's view. The next DrawShadowMap sets the whole of m_shadow afresh.
        m_shadow.filter = 0;
        DrawCamera(camera, size, size);
        m_clearTransparent = false;
        Display::SetSize(display);
        // GL returns the bottom row first, and both the texture and `pixels` get the rows in that
        // order.
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    model.GetScene().GetEngine().DestroyImmediate(&eye);
    if (!drawn) {
        Log::Warning("[Renderer] - The icon '" + sprite + "' could not be drawn (no frame buffer).");
        return false;
    }
    m_textures.Create(sprite, size, size, rgba.data(), false);
    // The move empties rgba, so it has to follow Create, which reads from it.
    if (pixels) *pixels = std::move(rgba);
    return true;
}

void Renderer::Render() {
    const int width = m_window.Width(), height = m_window.Height();
    Display::SetSize(width, height);
    m_drawCalls = 0;
    m_culled = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box and the depth mask, so both are reset first; otherwise state
    // left by the last frame could clear only part of the screen or keep old depth.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!m_ready) return;
    BakeTerrains();
    DrawShadowMap();
    glViewport(0, 0, width, height);
    for (Camera* camera : Camera::AllCameras()) DrawCamera(*camera, width, height);

    UiDrawList list;
    list.Build();
    m_ui.Draw(list.Commands(), width, height);
    if (m_window.ShowFrameTime()) DrawFrameTime(width, height);  // screenshots show it too
    // Trimmed after all drawing, since the passes above work with references and pointers into
    // these caches.
    m_meshes.Collect();
    m_terrains.Collect();
}

// Draws one camera's view into the bound frame buffer: clear, lights, terrain and opaque meshes
// near to far, sky, transparent meshes far to near, particles. It reads m_shadow as DrawShadowMap
// or BakeIcon left it. Raising m_view first marks the per-view uniforms of every lit variant as
// stale, which is what lets one program serve several cameras in a frame. Without a current engine
// only the sky can be drawn.
void Renderer::DrawCamera(Camera& camera, int width, int height) {
    ++m_view;
    const Rect r = camera.PixelRect();
    const int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
    const int w = std::max(1, static_cast<int>(std::ceil(r.width))),
              h = std::max(1, static_cast<int>(std::ceil(r.height)));
    glViewport(x, y, w, h);
    // The viewport does not limit glClear; the scissor box does, so a camera with a partial
    // rectangle leaves the rest of the screen alone.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color bg = camera.BackgroundColor();
    glClearColor(bg.r, bg.g, bg.b, m_clearTransparent ? 0.0f : 1.0f);
    switch (camera.GetClearFlags()) {
        case Camera::ClearFlags::Skybox:
        case Camera::ClearFlags::SolidColor:
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
    glDisable(GL_SCISSOR_TEST);

    // The lights of this view: the two strongest directional lights, the nearest point lights.
    Lights lights;
    std::vector<Light*> points;
    for (Light* l : Light::ActiveLights())
        if (l->Intensity() > 0 && l->GetType() != Light::Type::Directional)
            points.push_back(l);  // every layer
    for (Light* l : DirectionalLights()) {
        const Vector3 d = l->GetTransform().Forward();
        lights.dirDirection[lights.dirCount][0] = d.x;
        lights.dirDirection[lights.dirCount][1] = d.y;
        lights.dirDirection[lights.dirCount][2] = d.z;
        SetVec3(l->GetColor() * l->Intensity(), lights.dirColor[lights.dirCount]);
        ++lights.dirCount;
    }
    const Vector3 eye = camera.GetTransform().Position();
    // Sorted by the distance to the edge of a light's reach, not to its centre: a fire 30 away
    // with range 25 scores 5 and goes before a lamp 10 away with range 2, which scores 8. This
    // decides which lights survive when there are more than sixteen.
    std::sort(points.begin(), points.end(), [&](Light* a, Light* b) {
        return Vector3::Distance(a->GetTransform().Position(), eye) - a->Range() <
               Vector3::Distance(b->GetTransform().Position(), eye) - b->Range();
    });
    for (Light* l : points) {
        // Lights past the sixteenth are dropped, and one without range takes no slot.
        if (lights.pointCount == kMaxPointLights || l->Range() <= 0) continue;
        const Vector3 p = l->GetTransform().Position();
        float* o = lights.pointPosRange[lights.pointCount];
        // The last component is the reciprocal of the range, so a range of 20 is stored as 0.05.
        // The floor limits it to 1000 for tiny ranges.
        o[0] = p.x, o[1] = p.y, o[2] = p.z, o[3] = 1 / std::max(l->Range(), 1e-3f);  // the shaders multiply
        lights.pointRange[lights.pointCount] = l->Range();
        lights.pointMask |= 1u << lights.pointCount;
        SetVec3(l->GetColor() * l->Intensity(), lights.pointColor[lights.pointCount]);
        float* spot = lights.pointSpot[lights.pointCount];
        if (l->GetType() == Light::Type::Spot) {
            const Vector3 d = l->GetTransform().Forward();
            constexpr float kHalfDegreeToRadian = 3.14159265f / 360.0f;
            // SpotAngle is the whole cone in degrees, so the factor halves it as well: 60 becomes
            // 30 degrees, with a cosine of about 0.866. Cosines fall as angles grow, which is why
            // the inner edge must have the larger value.
            const float outer = std::cos(l->SpotAngle() * kHalfDegreeToRadian);
            // A hard edge still needs the smooth step's two ends apart.
            const float inner = std::max(std::cos(l->InnerSpotAngle() * kHalfDegreeToRadian), outer + 1e-4f);
            spot[0] = d.x, spot[1] = d.y, spot[2] = d.z, spot[3] = outer;
            lights.pointSpotInner[lights.pointCount] = inner;
        } else {
            spot[3] = -2;
        }
        ++lights.pointCount;
    }
    // Unused slots are black points (no spot cone with equal edges, whose smooth step is undefined).
    for (int i = lights.pointCount; i < kMaxPointLights; ++i) lights.pointSpot[i][3] = -2;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // clockwise triangles face the viewer in this left-handed world
    glDisable(GL_BLEND);

    const bool sky = camera.GetClearFlags() == Camera::ClearFlags::Skybox;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        if (sky) DrawSky(camera, lights);
        return;
    }
    const uint32_t mask = camera.CullingMask();
    const Matrix4x4 identity = Matrix4x4::Identity();
    const Frustum frustum = Frustum::Of(camera);
    // Beyond the quality's draw distance nothing is drawn (the fog has all but hidden it).
    const float reach = Graphics::Levels().drawDistance;
    // -1 stands for no limit: either the quality sets no draw distance, or the far plane is at
    // least as near and the frustum test already cuts there.
    const float reachSqr = reach > 0 && reach < camera.FarClipPlane() ? reach * reach : -1;
    // The distance is taken to the box rather than to its centre, so a large object stays as long
    // as any part of its box is within reach. With m_viewCulling off, both tests are skipped.
    auto seen = [&](const Bounds& box) {
        return !m_viewCulling ||
               (frustum.Intersects(box) && (reachSqr < 0 || box.SqrDistance(eye) <= reachSqr));
    };

    // The point lights whose reach touches a box: a draw pays only for the lights that can
    // light it (most of the level is far from any fire).
    auto reaching = [&](const Bounds& box) {
        Lights near = lights;
        near.pointCount = 0;
        near.pointMask = 0;
        for (int i = 0; i < lights.pointCount; ++i) {
            if (box.SqrDistance(Vector3{lights.pointPosRange[i][0], lights.pointPosRange[i][1],
                                        lights.pointPosRange[i][2]}) >=
                lights.pointRange[i] * lights.pointRange[i])
                continue;
            // Survivors are packed to the front, because UseLit picks a variant by pointCount and
            // uploads only that variant's first slots.
            const int k = near.pointCount++;
            std::copy_n(lights.pointPosRange[i], 4, near.pointPosRange[k]);
            std::copy_n(lights.pointColor[i], 3, near.pointColor[k]);
            std::copy_n(lights.pointSpot[i], 4, near.pointSpot[k]);
            near.pointSpotInner[k] = lights.pointSpotInner[i];
            near.pointRange[k] = lights.pointRange[i];
            // The bit is for the view's slot i, not the packed slot k: if lights 0 and 3 reach the
            // box, the mask is 9 while pointCount is 2. UseLit and the batch key compare these
            // masks.
            near.pointMask |= 1u << i;
        }
        // `near` began as a full copy, and a variant may have more slots than lights: 3 lights run
        // in the program with 4. The leftover slot must be black or a light that does not reach
        // the box would shine on it.
        for (int i = near.pointCount; i < kMaxPointLights; ++i) {
            near.pointPosRange[i][3] = 0;
            near.pointColor[i][0] = near.pointColor[i][1] = near.pointColor[i][2] = 0;
            near.pointSpot[i][3] = -2;
        }
        return near;
    };
    // The same directional lights without any point light, for terrain pieces that none reaches.
    Lights none = lights;
    none.pointCount = 0;
    none.pointMask = 0;
    for (int i = 0; i < kMaxPointLights; ++i) {
        none.pointPosRange[i][3] = 0;
        none.pointColor[i][0] = none.pointColor[i][1] = none.pointColor[i][2] = 0;
        none.pointSpot[i][3] = -2;
    }

    std::vector<GpuInstance> instances;  // the copies of one instanced draw
    // Opaque things near to far, so that the depth test spares the shading of what they
    // hide: trees (which stand in front of the ground they hide), the ground, meshes.
    for (Terrain* terrain : Terrain::EnabledTerrains()) {
        if (!terrain->BelongsTo(*engine) || !InMask(terrain->GameObject(), mask)) continue;
        const TerrainDrawer::Meshes meshes = m_terrains.Get(*terrain);
        struct Visible {
            float distance;
            const TerrainDrawer::Piece* piece;
            bool shadowed;  // the shadow map reaches it
            bool lit;       // a point light reaches it
        };
        std::vector<Visible> visible;
        visible.reserve(meshes.pieces.size());
        for (const TerrainDrawer::Piece& piece : meshes.pieces) {
            const Bounds world{piece.bounds.center + terrain->GetPosition(), piece.bounds.extents};
            if (seen(world))
                visible.push_back(
                    {world.SqrDistance(eye), &piece, Shadowed(world), reaching(world).pointCount > 0});
            else
                ++m_culled;
        }
        std::stable_sort(visible.begin(), visible.end(),
                         [](const Visible& a, const Visible& b) { return a.distance < b.distance; });
        const Vector3 at = terrain->GetPosition();
        const Matrix4x4 model = Matrix4x4::Translate(at);
        // Pieces the shadow map reaches draw with it, the others with the cheaper programs.
        // Pieces no point light reaches draw without the point lights.
        for (const bool ground : {false, true})
            for (const bool shadowed : {true, false})
                for (const bool pointLit : {true, false}) {
                    // A combination without pieces is skipped before UseLit, which saves a program
                    // switch and may save building a variant.
                    if (std::none_of(visible.begin(), visible.end(), [&](const Visible& v) {
                            return v.shadowed == shadowed && v.lit == pointLit;
                        }))
                        continue;
                    // All lit pieces share the view's complete light list instead of one subset
                    // per piece, so the uniforms upload once for the group. Trees take the
                    // instanced program, the ground the terrain one.
                    GlProgram& lit = UseLit(ground, camera, pointLit ? lights : none, shadowed, !ground);
                    lit.Set("uUnlit", 0.0f);
                    glActiveTexture(GL_TEXTURE0);
                    if (ground) {
                        lit.Set("uModel", model);
                        // The model matrix only translates, which leaves normals unchanged, so the
                        // identity will do.
                        lit.Set("uNormalMatrix", identity);
                        lit.Set("uColor", Color::White());
                        glBindTexture(GL_TEXTURE_2D, meshes.albedo);
                        for (const Visible& v : visible) {
                            if (v.shadowed != shadowed || v.lit != pointLit ||
                                v.piece->ground->IndexCount() == 0)
                                continue;
                            v.piece->ground->Draw();
                            ++m_drawCalls;
                        }
                        continue;
                    }
                    // The trees of all these pieces: one call per shape, near pieces first.
                    for (int shape = 0; shape < TerrainDrawer::kTreeShapes; ++shape) {
                        glBindTexture(GL_TEXTURE_2D, m_textures.Get(meshes.treeTextures[shape]));
                        instances.clear();
                        for (const Visible& v : visible) {
                            if (v.shadowed != shadowed || v.lit != pointLit) continue;
                            AppendMoved(v.piece->trees[shape], at, instances);
                            // With m_instancing off each piece's trees go out in their own call.
                            // DrawCopies empties the list each time, so the call after the loop
                            // then has nothing to draw.
                            if (!m_instancing) DrawCopies(*meshes.treeShapes[shape], instances);
                        }
                        DrawCopies(*meshes.treeShapes[shape], instances);
                    }
                }
    }

    struct Item {
        MeshRenderer* renderer;
        Material* material;
        std::shared_ptr<Mesh> mesh;
        float distance;
    };
    std::vector<Item> opaque, transparent;
    // Draws one mesh with its own lights, matrices and colour. Transparent meshes go through here,
    // as do batches of one and, with m_instancing off, all opaque meshes.
    auto draw = [&](const Item& item) {
        const Bounds box = item.renderer->WorldBounds();
        GlProgram& lit = UseLit(false, camera, reaching(box), Shadowed(box), false);
        const Matrix4x4 model = item.renderer->GetTransform().LocalToWorldMatrix();
        lit.Set("uModel", model);
        lit.Set("uNormalMatrix", model.Inverse().Transpose());
        lit.Set("uColor", item.material->GetColor());
        lit.Set("uUnlit", item.material->Shader() == "Unlit" ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_textures.Get(item.material->MainTexture()));
        m_meshes.Get(item.mesh).Draw();
        ++m_drawCalls;
    };
    for (const Drawable& d : DrawableMeshes(*engine, mask)) {
        MeshRenderer* renderer = d.renderer;
        Material* material = d.material.get();
        if (!seen(renderer->WorldBounds())) {
            ++m_culled;
            continue;
        }
        Item item{renderer, material, d.mesh, 0};
        item.distance = Vector3::Distance(renderer->GetTransform().Position(), eye);
        (material->IsTransparent() || material->GetColor().a < 1 ? transparent : opaque).push_back(item);
    }
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // Copies of one mesh with one texture, the same lights and shadow program draw in one
    // call; batches go in the order of their nearest copy, so the pass stays near to far.
    struct Batch {
        GpuMesh* mesh;
        unsigned texture;
        bool unlit, shadowed;
        Lights lights;
        std::vector<const Item*> items;
    };
    std::vector<Batch> batches;
    {
        // Maps a key to a position in `batches`. The map orders itself by key, but drawing follows
        // the vector, which grows in near-to-far order: items A, B, A give batches A and B, and
        // the third item joins batch 0.
        std::map<std::tuple<GpuMesh*, unsigned, bool, bool, uint32_t>, size_t> index;
        for (const Item& item : opaque) {
            const Bounds box = item.renderer->WorldBounds();
            // The key uses the upload, not the Mesh, so separate small meshes with equal data fall
            // into one batch.
            GpuMesh* mesh = &m_meshes.Get(item.mesh);
            const unsigned texture = m_textures.Get(item.material->MainTexture());
            const bool unlit = item.material->Shader() == "Unlit", shadowed = Shadowed(box);
            Lights near = reaching(box);
            const auto [at, added] =
                index.try_emplace({mesh, texture, unlit, shadowed, near.pointMask}, batches.size());
            if (added) batches.push_back({mesh, texture, unlit, shadowed, near, {}});
            // Points into `opaque`, which must not grow or be reordered from here on.
            batches[at->second].items.push_back(&item);
        }
    }
    for (const Batch& batch : batches) {
        if (batch.items.size() == 1 || !m_instancing) {
            for (const Item* item : batch.items) draw(*item);
            continue;
        }
        GlProgram& lit = UseLit(false, camera, batch.lights, batch.shadowed, true);
        lit.Set("uUnlit", batch.unlit ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        // The list is empty here because DrawCopies cleared it after its last use. Colour travels
        // with each copy, so it is not part of the batch key and differently tinted copies still
        // share a call.
        for (const Item* item : batch.items)
            instances.push_back(MakeGpuInstance(item->renderer->GetTransform().LocalToWorldMatrix(),
                                                item->material->GetColor()));
        DrawCopies(*batch.mesh, instances);
    }
    // The sky last among the opaque: it shades only the pixels nothing else covered.
    if (sky) {
        DrawSky(camera, lights);
        // DrawSky turns culling off and leaves it so; the transparent meshes need it back.
        glEnable(GL_CULL_FACE);
    }
    if (!transparent.empty()) {
        // Far to near, since blending puts each surface over what is already there.
        std::sort(transparent.begin(), transparent.end(),
                  [](const Item& a, const Item& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        // Alpha has its own factors so that it adds up as coverage: 0.5 over an empty pixel stays
        // 0.5, where GL_SRC_ALPHA would square it to 0.25. That matters for icons with a
        // transparent background.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but do not write their
        // own, so they cannot hide what is blended after them.
        glDepthMask(GL_FALSE);
        for (const Item& item : transparent) draw(item);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawParticles(camera);
}

// Draws the copies and always empties the list, even when nothing was drawn. Callers rely on this
// to collect the next group into the same vector.
void Renderer::DrawCopies(GpuMesh& mesh, std::vector<GpuInstance>& copies) {
    if (!copies.empty() && mesh.IndexCount() > 0) {
        mesh.DrawInstanced(copies);
        ++m_drawCalls;
    }
    copies.clear();
}

// Returns the lit program for these switches, building it on first use, or null when it does not
// build. `built` is set before the attempt, so a failing variant is compiled and logged once, not
// on every draw.
GlProgram* Renderer::LitVariant(bool terrain, int pointVariant, int shadows, bool instanced) {
    LitProgram& entry = m_lit[LitIndex(terrain, pointVariant, shadows, instanced)];
    if (!entry.built) {
        entry.built = true;
        auto program = std::make_unique<GlProgram>();
        // For example (false, 3, 2, true) gives TERRAIN 0, POINT_LIGHTS 4, SHADOWS 2 and INSTANCED
        // 1: the point variant is an index into kPointSlots, not a number of lights.
        const std::string defines = std::string("#define TERRAIN ") + (terrain ? "1" : "0") +
                                    "\n#define POINT_LIGHTS " + std::to_string(kPointSlots[pointVariant]) +
                                    "\n#define SHADOWS " + std::to_string(shadows) + "\n#define INSTANCED " +
                                    (instanced ? "1" : "0") + "\n";
        if (program->Build(terrain     ? "lit terrain"
                           : instanced ? "lit instanced"
                                       : "lit",
                           Shaders::kLitVertex, Shaders::kLitFragment, defines))
            entry.program = std::move(program);
    }
    return entry.program.get();
}

// Numbers the variants without gaps, like digits of mixed base. Terrain with point variant 3, soft
// shadows and no instancing gives ((2 * 6 + 3) * 2 + 1) * 2 + 0 = 62; the largest is 71, the last
// entry of m_lit.
size_t Renderer::LitIndex(bool terrain, int pointVariant, int shadows, bool instanced) {
    return ((static_cast<size_t>(shadows) * kPointVariants + static_cast<size_t>(pointVariant)) * 2 +
            (terrain ? 1 : 0)) *
               2 +
           (instanced ? 1 : 0);
}

// Tells whether the shadow map can affect a box. Filter 0 means there is no map this frame, and
// then `reach` is not looked at.
bool Renderer::Shadowed(const Bounds& box) const {
    return m_shadow.filter > 0 && m_shadow.reach.Intersects(box);
}

// Makes the right lit variant current and brings its uniforms up to date, leaving the per-object
// ones to the caller. GL keeps uniforms with each program, so every entry remembers what it was
// last given: the point lights are sent again when the view or the mask changes, the rest once per
// view. The variant is the smallest that holds the lights, and `shadowed` selects the frame's
// filter or none.
GlProgram& Renderer::UseLit(bool terrain, Camera& camera, const Lights& lights, bool shadowed,
                            bool instanced) {
    int points = PointVariant(lights.pointCount);
    int shadows = shadowed ? m_shadow.filter : 0;
    GlProgram* lit = LitVariant(terrain, points, shadows, instanced);
    if (!lit) {
        points = shadows = 0;  // built in the constructor: fewer lights rather than nothing drawn
        // Callers ask for terrain or instancing but not both, so this is one of the three variants
        // the constructor has built.
        lit = LitVariant(terrain, 0, 0, instanced);
    }
    LitProgram& entry = m_lit[LitIndex(terrain, points, shadows, instanced)];
    lit->Use();
    // The point lights change from draw to draw; a program keeps the set it was given last.
    if (const int slots = kPointSlots[points];
        slots > 0 && (entry.pointsView != m_view || entry.pointMask != lights.pointMask)) {  // unused: black
        // The mask alone would not do: its bits number the lights of one view, and the same bits
        // mean other lights in the next.
        entry.pointsView = m_view;
        entry.pointMask = lights.pointMask;
        glUniform4fv(lit->Uniform("uPointPosRange"), slots, &lights.pointPosRange[0][0]);
        glUniform3fv(lit->Uniform("uPointColor"), slots, &lights.pointColor[0][0]);
        glUniform4fv(lit->Uniform("uPointSpot"), slots, &lights.pointSpot[0][0]);
        glUniform1fv(lit->Uniform("uPointSpotInner"), slots, lights.pointSpotInner);
    }
    // Everything below depends only on the view and the frame, so the first use in a view sets it
    // and later draws return here.
    if (entry.view == m_view) return *lit;
    entry.view = m_view;
    lit->Set("uViewProj", camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    lit->Set("uCameraPos", camera.GetTransform().Position());
    const Color ambient = RenderSettings::AmbientLight() * RenderSettings::AmbientIntensity();
    lit->Set("uAmbient", Vector3{ambient.r, ambient.g, ambient.b});
    // Both slots are always sent; one without a light holds zeros and so adds nothing.
    glUniform3fv(lit->Uniform("uDirDirection"), 2, &lights.dirDirection[0][0]);
    glUniform3fv(lit->Uniform("uDirColor"), 2, &lights.dirColor[0][0]);
    if (shadows > 0) {
        lit->Set("uShadowMap", 1);
        lit->Set("uShadowMatrix", m_shadow.sampleMatrix);
        // Marks which directional light the map belongs to: slot 1 gives (0, 1).
        glUniform2f(lit->Uniform("uShadowSlots"), m_shadow.slot == 0 ? 1.0f : 0.0f,
                    m_shadow.slot == 1 ? 1.0f : 0.0f);
        lit->Set("uShadowParams", m_shadow.params);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_shadowMap.Texture());
        glActiveTexture(GL_TEXTURE0);
    }
    lit->Set("uFogMode", RenderSettings::Fog() ? static_cast<int>(RenderSettings::GetFogMode()) : 0);
    lit->Set("uFogParams", Vector3{RenderSettings::FogDensity(), RenderSettings::FogStartDistance(),
                                   RenderSettings::FogEndDistance()});
    const Color fog = RenderSettings::FogColor();
    lit->Set("uFogColor", Vector3{fog.r, fog.g, fog.b});
    lit->Set("uTex0", 0);
    return *lit;
}

// Draws the shadow casters around the main camera as seen from one directional light, then
// describes the map in m_shadow for every camera of the frame. m_shadow is reset first and filled
// last, so each early return leaves filter 0 and the frame is drawn without shadows.
void Renderer::DrawShadowMap() {
    m_shadow = {};
    const GraphicsQualityLevels levels = Graphics::Levels();
    Engine* engine = Engine::CurrentOrNull();
    Camera* view = Camera::Main();
    if (!engine || !view || levels.shadowMapSize <= 0) return;
    // The stronger of sun and moon casts, if its shadows flag says so.
    const std::vector<Light*> directional = DirectionalLights();
    int slot = -1;
    // Takes the first light in order of strength that has shadows on, so the weaker one casts, as
    // slot 1, when the stronger has them off.
    for (size_t i = 0; i < directional.size() && slot < 0; ++i)
        if (directional[i]->GetShadows() != Light::Shadows::None) slot = static_cast<int>(i);
    if (slot < 0) return;
    const Light& light = *directional[static_cast<size_t>(slot)];
    // The map covers the ground around the view, reaching further ahead than behind.
    const float radius = levels.shadowRadius;
    const int size = levels.shadowMapSize;
    Vector3 ahead = view->GetTransform().Forward();
    ahead.y = 0;
    // Looking straight up or down leaves almost nothing after y is removed, and normalising that
    // would give an arbitrary direction; the map is then centred on the camera.
    ahead = ahead.SqrMagnitude() > 1e-6f ? ahead.Normalized() : Vector3::Zero();
    // With a radius of 50 the centre moves 20 ahead, so the map reaches 70 forwards and 30
    // backwards.
    const Vector3 centre = view->GetTransform().Position() + ahead * (radius * 0.4f);
    const Matrix4x4 lightViewProj =
        ShadowMap::LightViewProjection(light.GetTransform().Forward(), centre, radius, size);
    if (!m_shadowMap.Begin(size)) return;

    GlProgram& program = m_shadowMap.Program();
    // Set writes to the current program and there is no Use here, so this line relies on Begin
    // having made this program current.
    program.Set("uLightViewProj", lightViewProj);
    const Frustum frustum = Frustum::FromMatrix(lightViewProj);
    const uint32_t mask = view->CullingMask();
    GlProgram& instanced = m_shadowMap.InstancedProgram();
    instanced.Use();
    instanced.Set("uLightViewProj", lightViewProj);
    std::vector<GpuInstance> instances;
    for (Terrain* terrain : Terrain::EnabledTerrains()) {
        if (!terrain->BelongsTo(*engine) || !InMask(terrain->GameObject(), mask)) continue;
        const TerrainDrawer::Meshes meshes = m_terrains.Get(*terrain);
        const Vector3 at = terrain->GetPosition();
        // Trees cast; the ground does not (its slopes already turn from the light), which
        // spares the map a million texels of ground. One call per tree shape.
        for (int shape = 0; shape < TerrainDrawer::kTreeShapes; ++shape) {
            instances.clear();
            for (const TerrainDrawer::Piece& piece : meshes.pieces) {
                if (!frustum.Intersects({piece.bounds.center + at, piece.bounds.extents})) continue;
                AppendMoved(piece.trees[shape], at, instances);
                if (!m_instancing) DrawCopies(*meshes.treeShapes[shape], instances);
            }
            DrawCopies(*meshes.treeShapes[shape], instances);
        }
    }
    // Copies of one mesh cast in one call.
    std::vector<std::pair<GpuMesh*, std::vector<Matrix4x4>>> casters;
    std::map<GpuMesh*, size_t> casterIndex;
    for (const Drawable& d : DrawableMeshes(*engine, mask)) {
        if (d.material->IsTransparent() || d.material->GetColor().a < 1)
            continue;  // water and glass cast none
        if (!frustum.Intersects(d.renderer->WorldBounds())) continue;
        GpuMesh* mesh = &m_meshes.Get(d.mesh);
        const auto [at, added] = casterIndex.try_emplace(mesh, casters.size());
        if (added) casters.push_back({mesh, {}});
        casters[at->second].second.push_back(d.renderer->GetTransform().LocalToWorldMatrix());
    }
    for (const auto& [mesh, models] : casters) {
        if (models.size() == 1 || !m_instancing) {
            program.Use();
            for (const Matrix4x4& model : models) {
                program.Set("uModel", model);
                mesh->Draw();
                ++m_drawCalls;
            }
            continue;
        }
        instanced.Use();
        // The colour is only there to fill the instance layout.
        for (const Matrix4x4& model : models) instances.push_back(MakeGpuInstance(model, Color::White()));
        DrawCopies(*mesh, instances);
    }
    m_shadowMap.End();

    // From world to the map's [0, 1] cube.
    const Matrix4x4 toUnit = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    m_shadow.filter = light.GetShadows() == Light::Shadows::Soft ? 2 : 1;
    m_shadow.slot = slot;
    m_shadow.sampleMatrix = toUnit * lightViewProj;
    // Casters were culled with this same frustum, so a box outside it has nothing in the map to
    // sample.
    m_shadow.reach = frustum;
    // Width of one texel in the world: radius 50 and size 2048 give 100 / 2048, about 0.049. The
    // parameters hold the texel's width in map coordinates and one and a half times its width in
    // the world.
    const float texelMetres = 2 * radius / static_cast<float>(size);
    m_shadow.params = {1.0f / static_cast<float>(size), texelMetres * 1.5f, 0.0005f};
}

// Redraws the ground texture of each terrain whose meshes report it stale. Render calls it before
// the cameras, so they sample the new texture in the same frame.
void Renderer::BakeTerrains() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    for (Terrain* terrain : Terrain::EnabledTerrains()) {
        if (!terrain->BelongsTo(*engine)) continue;
        const TerrainDrawer::Meshes meshes = m_terrains.Get(*terrain);
        if (meshes.albedoStale) m_baker.Bake(meshes, terrain->GetPosition(), m_textures);
    }
}

void Renderer::DrawSky(Camera& camera, const Lights& lights) {
    const std::shared_ptr<Material>& skyMaterial = RenderSettings::Skybox();
    const Material* sky = skyMaterial.get();
    glEnable(GL_DEPTH_TEST);  // at the far plane: only where nothing was drawn
    // Depth is cleared to 1, the same value the far plane has, so the sky passes by equality;
    // GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // The sky triangle is stored counter-clockwise while clockwise faces count as front, so
    // culling would remove it.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    m_sky.Use();
    // The sky is drawn from the camera's rotation alone: it never comes closer.
    const Matrix4x4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    m_sky.Set("uInvViewProj", viewProj.Inverse());
    m_sky.Set("uCameraPos", camera.GetTransform().Position());
    m_sky.Set("uBlend", sky ? sky->GetFloat("_Blend") : 0.0f);
    auto rgb = [](const Color& c) { return Vector3{c.r, c.g, c.b}; };
    m_sky.Set("uDayTop", rgb(SkyColor(sky, "_DayTop", {0.24f, 0.45f, 0.80f})));
    m_sky.Set("uDayHorizon", rgb(SkyColor(sky, "_DayHorizon", {0.70f, 0.80f, 0.92f})));
    m_sky.Set("uNightTop", rgb(SkyColor(sky, "_NightTop", {0.01f, 0.015f, 0.04f})));
    m_sky.Set("uNightHorizon", rgb(SkyColor(sky, "_NightHorizon", {0.05f, 0.07f, 0.12f})));
    // A slot without a light stays black, so its direction has no effect.
    Vector3 dirs[2] = {{0, -1, 0}, {0, -1, 0}};
    Vector3 colors[2] = {{0, 0, 0}, {0, 0, 0}};
    for (int i = 0; i < lights.dirCount; ++i) {
        // Lights store the direction they shine in; the sky needs the one towards them. Colours
        // are capped at 1 because they include the intensity, which may be above it.
        dirs[i] = -Vector3{lights.dirDirection[i][0], lights.dirDirection[i][1], lights.dirDirection[i][2]};
        colors[i] = Vector3{std::min(lights.dirColor[i][0], 1.0f), std::min(lights.dirColor[i][1], 1.0f),
                            std::min(lights.dirColor[i][2], 1.0f)};
    }
    // Slots are ordered by strength, so the brighter light fills the sun's uniforms and the second
    // the moon's.
    m_sky.Set("uSunDir", dirs[0]);
    m_sky.Set("uSunColor", colors[0]);
    m_sky.Set("uMoonDir", dirs[1]);
    m_sky.Set("uMoonColor", colors[1]);
    m_sky.Set("uFogMode", RenderSettings::Fog() ? static_cast<int>(RenderSettings::GetFogMode()) : 0);
    m_sky.Set("uFogColor", rgb(RenderSettings::FogColor()));
    m_skyTriangle->Draw();
    ++m_drawCalls;
    glDepthMask(GL_TRUE);
}

// Builds a camera-facing square for each particle on the CPU and streams each system through the
// one shared mesh, uploading and drawing before the next system overwrites it. Blend, depth and
// cull state change only when the first visible system turns up, and are put back only in that
// case.
void Renderer::DrawParticles(Camera& camera) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    const Quaternion rot = camera.GetTransform().Rotation();
    const Vector3 right = rot * Vector3::Right(), up = rot * Vector3::Up();
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    bool stateSet = false;
    for (ParticleSystem* system : engine->FindObjectsOfType<ParticleSystem>()) {
        if (!system->Enabled() || system->ParticleCount() == 0 ||
            !InMask(system->GameObject(), camera.CullingMask()))
            continue;
        if (!stateSet) {
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            m_particles.Use();
            m_particles.Set("uViewProj", camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
            m_particles.Set("uCameraPos", camera.GetTransform().Position());
            m_particles.Set("uTex0", 0);
            m_particles.Set("uFogMode",
                            RenderSettings::Fog() ? static_cast<int>(RenderSettings::GetFogMode()) : 0);
            m_particles.Set("uFogParams",
                            Vector3{RenderSettings::FogDensity(), RenderSettings::FogStartDistance(),
                                    RenderSettings::FogEndDistance()});
            const Color fog = RenderSettings::FogColor();
            m_particles.Set("uFogColor", Vector3{fog.r, fog.g, fog.b});
            stateSet = true;
        }
        const Material* material = system->m_Material.get();
        const bool additive = material && material->GetFloat("_Additive") > 0.5f;
        // Additive particles only brighten what lies behind them, so their drawing order does not
        // matter; the others blend over it.
        if (additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const Color tint = material ? material->GetColor() : Color::White();
        const std::string texture =
            material && !material->MainTexture().empty() ? material->MainTexture() : "particle";
        vertices.clear();
        indices.clear();
        for (const ParticleSystem::Particle& p : system->Particles()) {
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            const Color c = p.color * Color::Lerp(Color::White(), system->m_EndColor, t) * tint;
            // The size runs linearly to its end factor: size 2 with factor 3 starts at a half
            // width of 1, is 2 at mid-life and ends at 3.
            const float half = 0.5f * p.size * (1 + (system->m_EndSizeFactor - 1) * t);
            // Lower left, upper left, upper right, lower right, in step with the uv table below.
            const Vector3 corners[4] = {p.position - (right + up) * half, p.position + (up - right) * half,
                                        p.position + (right + up) * half, p.position + (right - up) * half};
            const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // Taken before the corners are added: the second particle has base 4 and triangles 4,
            // 5, 6 and 4, 6, 7.
            const uint32_t base = static_cast<uint32_t>(vertices.size());
            for (int i = 0; i < 4; ++i)
                vertices.push_back({{corners[i].x, corners[i].y, corners[i].z},
                                    {0, 0, -1},
                                    {uvs[i][0], uvs[i][1]},
                                    {c.r, c.g, c.b, c.a}});
            indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_textures.Get(texture));
        m_particleMesh->Upload(vertices, indices, true);
        m_particleMesh->Draw();
        ++m_drawCalls;
    }
    if (stateSet) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
    }
}

void Renderer::DrawFrameTime(int width, int height) {
    char text[96];
    const double ms = m_frameMs;
    // The test avoids a division by zero while no average exists yet; 20 ms reads as 50 fps.
    std::snprintf(text, sizeof text, "%.1f ms  %.0f fps  %d draws", ms, ms > 0 ? 1000.0 / ms : 0.0,
                  m_drawCalls);
    // Top centre: the corners hold the vitals bars, the goals list and the phone's buttons.
    const float x = (static_cast<float>(width) - m_ui.LabelSize(text, 16).x) / 2;
    m_ui.DrawLabel(text, x, static_cast<float>(height) - 8, 16, Color{1, 0.92f, 0.3f, 1},
                   Color{0, 0, 0, 0.55f}, width, height);
}

}  // namespace cw
