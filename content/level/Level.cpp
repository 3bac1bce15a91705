/*
 * Builds the level's landscape from a seed. GenerateTerrain stores the height map first, because
 * the layer weights, trees, rocks and spawn height are all sampled back from the TerrainData.
 * BuildLevelScenery adds sky, lights, terrain, water and rocks, and BuildLevelGround then sets the
 * player on the result. WaterLevel is the common reference for shore sand, tree and rock limits,
 * the water sheet and the spawn. Terrain and trees share one random stream, so adding or
 * reordering a draw changes what is drawn after it; rocks use a second stream.
 */
#include "content/level/Level.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/player/PlayerRig.h"
#include "engine/core/RandomStream.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Scene.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"

namespace cw {

namespace {
// The lake basin, in normalised terrain coordinates.
constexpr float kLakeX = 0.42f, kLakeZ = 0.58f, kLakeRadius = 0.13f;
// Also anchors the lake floor in HeightAt, which lies 0.06 below it, so changing this share moves
// water and floor together.
constexpr float kWaterShare = 0.16f;  // water surface as a share of the terrain height

// Sums five octaves of noise, each half as strong as the last. Subtracting 0.5 centres each octave
// on zero, so the result lowers as well as raises the base height; with noise in 0..1 it stays
// within about 0.48 either way.
float Fbm(float x, float z, float ox, float oz) {
    float sum = 0, amp = 0.5f, freq = 1;
    for (int i = 0; i < 5; ++i) {
        sum += amp * (Mathf::PerlinNoise(x * freq + ox, z * freq + oz) - 0.5f);
        amp *= 0.5f;
        // Not exactly 2, so the octaves' noise lattices do not line up.
        freq *= 2.03f;
    }
    return sum;
}

// Normalised height (0..1) at normalised coordinates.
float HeightAt(float nx, float nz, float ox, float oz) {
    // Rolling hills, higher towards the north and east rim, a basin for the lake.
    float h = 0.30f + 0.55f * Fbm(nx * 4, nz * 4, ox, oz);
    // Taking the larger axis distance gives a square rim, so all four edges rise alike. At nx =
    // 0.9, nz = 0.5 rim is 0.8, the clamped share 0.5 and the rise 0.25 * 0.25 = 0.0625.
    const float rim = std::max(std::fabs(nx - 0.5f), std::fabs(nz - 0.5f)) * 2;  // 0 centre, 1 edge
    h += 0.25f * std::pow(std::clamp((rim - 0.6f) / 0.4f, 0.0f, 1.0f), 2.0f);
    const float d = std::hypot(nx - kLakeX, nz - kLakeZ) / kLakeRadius;
    // The bowl reaches 1.6 lake radii. At its centre the hills are fully replaced by a floor at
    // 0.10; at d = 0.8 the two mix half and half; at the outer edge basin falls to 0, so the
    // ground has no step there.
    if (d < 1.6f) {
        const float t = std::clamp((1.6f - d) / 1.6f, 0.0f, 1.0f);
        const float basin = t * t * (3 - 2 * t);  // smooth bowl
        h = h * (1 - basin) + (kWaterShare - 0.06f) * basin;
    }
    return std::clamp(h, 0.0f, 1.0f);
}
}  // namespace

float WaterLevel(const LevelGround& ground) {
    return kWaterShare * ground.height;
}

void GenerateTerrain(const LevelGround& ground, TerrainData& data) {
    RandomStream random(ground.seed);
    const float ox = random.Range(0.0f, 100.0f), oz = random.Range(0.0f, 100.0f);
    // At least two samples per side, since the coordinates below divide by n - 1.
    const int n = std::max(ground.resolution, 2);
    data.SetHeightmapResolution(n);
    data.SetSize({ground.size, ground.height, ground.size});
    std::vector<float> heights(static_cast<size_t>(n) * n);
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            heights[static_cast<size_t>(z) * n + x] =
                HeightAt(static_cast<float>(x) / (n - 1), static_cast<float>(z) / (n - 1), ox, oz);
    data.SetHeights(std::move(heights));

    // This order fixes the weight channels written below: w[0] is grass, w[1] dirt, w[2] rock and
    // w[3] sand.
    data.SetLayers({TerrainLayer{"Grass", "grass", {12, 12}}, TerrainLayer{"Dirt", "dirt", {10, 10}},
                    TerrainLayer{"Rock", "rock", {14, 14}}, TerrainLayer{"Sand", "sand", {8, 8}}});
    const int cells = 128;
    data.SetAlphamapResolution(cells, cells);
    std::vector<float> weights(static_cast<size_t>(cells) * cells * 4);
    const float water = WaterLevel(ground);
    for (int y = 0; y < cells; ++y)
        for (int x = 0; x < cells; ++x) {
            // Samples the middle of each cell, not its corner.
            const float nx = (x + 0.5f) / cells, nz = (y + 0.5f) / cells;
            const float h = data.GetInterpolatedHeight(nx, nz);
            const float steep = data.GetSteepness(nx, nz);
            // Rock starts at steepness 22 and is full at 34, so 28 gives 0.5. Sand is full up to
            // 0.5 above the water and gone at 2; with the default water level of 9.6 that is 10.1
            // and 11.6.
            float rock = std::clamp((steep - 22) / 12, 0.0f, 1.0f);
            float sand = std::clamp((water + 2.0f - h) / 1.5f, 0.0f, 1.0f) * (1 - rock);
            float dirt =
                std::clamp((Mathf::PerlinNoise(nx * 18 + oz, nz * 18 + ox) - 0.58f) * 5, 0.0f, 1.0f) *
                (1 - rock) * (1 - sand);
            float grass = std::max(0.0f, 1 - rock - sand - dirt);
            float* w = &weights[(static_cast<size_t>(y) * cells + x) * 4];
            w[0] = grass, w[1] = dirt, w[2] = rock, w[3] = sand;
        }
    data.SetAlphamaps(std::move(weights));

    data.SetTreePrototypes({TreePrototype{"Pine", ""}, TreePrototype{"Oak", ""}, TreePrototype{"Birch", ""}});
    std::vector<TreeInstance> trees;
    // Rejected spots use up attempts, so the cap of 20 per wanted tree ends the loop even where
    // little ground qualifies; there may then be fewer trees than asked for.
    for (int attempt = 0; attempt < ground.trees * 20 && static_cast<int>(trees.size()) < ground.trees;
         ++attempt) {
        const float nx = random.Range(0.03f, 0.97f), nz = random.Range(0.03f, 0.97f);
        const float h = data.GetInterpolatedHeight(nx, nz);
        if (h < water + 2.5f || data.GetSteepness(nx, nz) > 24)
            continue;  // no trees in the lake or on cliffs
        // Woods grow in patches.
        if (Mathf::PerlinNoise(nx * 7 + ox * 0.5f, nz * 7 + oz * 0.5f) < 0.45f) continue;
        TreeInstance t;
        // Tree positions are normalised on all three axes: with height 60, a ground height of 30
        // is stored as 0.5.
        t.position = {nx, h / ground.height, nz};
        t.prototypeIndex = h > ground.height * 0.45f ? 0 : random.Range(0, 3);  // pines up the hills
        t.heightScale = random.Range(0.8f, 1.3f);
        t.widthScale = t.heightScale * random.Range(0.85f, 1.15f);
        t.rotation = random.Range(0.0f, 6.2831853f);
        const float shade = random.Range(0.85f, 1.0f);
        t.color =
            t.prototypeIndex == 2 ? Color{shade, shade * 1.05f, shade * 0.7f} : Color{shade, shade, shade};
        trees.push_back(t);
    }
    data.SetTreeInstances(std::move(trees));
}

namespace {
// A boulder: a sphere pushed in and out by noise, flattened a little.
std::shared_ptr<Mesh> RockMesh(RandomStream& random) {
    // Each vertex is scaled by 0.75 to 1.25, depending only on its position and the offsets, so
    // vertices at the same point move together and seams stay closed. The offsets are drawn per
    // call, which gives every rock its own shape.
    std::shared_ptr<Mesh> mesh = Primitives::Sphere(1, 12);
    std::vector<Vector3> v = mesh->Vertices();
    const float ox = random.Range(0.0f, 50.0f), oz = random.Range(0.0f, 50.0f);
    for (Vector3& p : v) {
        const float k = 0.75f + 0.5f * Mathf::PerlinNoise(p.x * 1.7f + ox + p.y, p.z * 1.7f + oz - p.y);
        p = Vector3{p.x * k, p.y * k * 0.7f, p.z * k};
    }
    mesh->SetVertices(std::move(v));
    // The old normals still describe the smooth sphere.
    mesh->RecalculateNormals();
    mesh->SetName("Rock");
    return mesh;
}

void AddLights(Scene& scene) {
    SceneObject& sun = scene.CreateObject("Sun");
    sun.GetTransform().SetEulerAngles({42, -35, 0});
    Light& sunLight = sun.AddComponent<Light>();
    sunLight.SetType(Light::Type::Directional);
    sunLight.SetColor({1.0f, 0.95f, 0.85f});
    sunLight.SetIntensity(1.1f);
    sunLight.SetShadows(Light::Shadows::Soft);

    SceneObject& moon = scene.CreateObject("Moon");
    // Exactly opposite the sun: the pitch is negated and the yaw turned by 180 degrees (-35 + 180
    // = 145).
    moon.GetTransform().SetEulerAngles({-42, 145, 0});
    Light& moonLight = moon.AddComponent<Light>();
    moonLight.SetType(Light::Type::Directional);
    moonLight.SetColor({0.6f, 0.7f, 1.0f});
    moonLight.SetIntensity(0);  // the day cycle raises it at night
    moonLight.SetEnabled(false);
}

void SetSkyAndFog() {
    // Render settings are global, so the reset must come before the values below or it would wipe
    // them.
    RenderSettings::Reset();
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    RenderSettings::SetFogDensity(0.0045f);
    RenderSettings::SetFogColor({0.68f, 0.76f, 0.84f});
    RenderSettings::SetAmbientLight({0.42f, 0.46f, 0.52f});
    RenderSettings::SetAmbientIntensity(1);
    auto sky = std::make_shared<Material>("Sky", "Skybox/Blended");
    sky->SetFloat("_Blend", 0);  // 0 day, 1 night
    sky->SetColor("_DayHorizon", Color{0.72f, 0.80f, 0.88f});
    RenderSettings::SetSkybox(std::move(sky));
}
}  // namespace

void BuildLevelGround(Scene& scene, const LevelGround& ground, const std::shared_ptr<ItemDatabase>& items) {
    const TerrainData& data = BuildLevelScenery(scene, ground);
    // The player starts on the southern hills, looking north over the lake.
    const float cx = 0.5f * ground.size, cz = 0.2f * ground.size;
    // The same shares as cx and cz; change them together, or the player starts at the height of
    // another spot. The water level is the lower limit for the start height.
    const float groundY = data.GetInterpolatedHeight(0.5f, 0.2f);
    BuildPlayerRig(scene, data, {cx, std::max(groundY, WaterLevel(ground)), cz}, kStartYaw, items);
}

// The returned reference points into the Terrain component, so it is valid only as long as that
// component lives.
const TerrainData& BuildLevelScenery(Scene& scene, const LevelGround& ground) {
    SetSkyAndFog();
    AddLights(scene);

    SceneObject& terrainObj = scene.CreateObject("Terrain");
    terrainObj.SetTag("Terrain");
    Terrain& terrain = terrainObj.AddComponent<Terrain>();
    GenerateTerrain(ground, terrain.Data());
    const TerrainData& data = terrain.Data();

    // The lake's surface: a large translucent sheet at the water level.
    SceneObject& water = scene.CreateObject("Water");
    water.GetTransform().SetPosition({kLakeX * ground.size, WaterLevel(ground), kLakeZ * ground.size});
    water.AddComponent<MeshFilter>(Primitives::Plane(kLakeRadius * ground.size * 3.4f, 8));
    auto waterMaterial = MakeMaterial("Water", Color{0.18f, 0.36f, 0.45f, 0.78f});
    waterMaterial->SetRenderMode(Material::RenderMode::Transparent);
    water.AddComponent<MeshRenderer>(waterMaterial);

    // A separate stream derived from the seed: changing the number of tree draws does not move the
    // rocks.
    RandomStream random(ground.seed * 7919u + 17u);
    SceneObject& rocks = scene.CreateObject("Rocks");
    auto stone = MakeMaterial("Stone", Color{0.85f, 0.83f, 0.8f});
    stone->SetMainTexture("rock");
    // Only a placed rock advances i; attempts counts every try and ends the loop at 30 per wanted
    // rock.
    for (int i = 0, attempts = 0; i < ground.rocks && attempts < ground.rocks * 30; ++attempts) {
        const float nx = random.Range(0.05f, 0.95f), nz = random.Range(0.05f, 0.95f);
        const float h = data.GetInterpolatedHeight(nx, nz);
        if (h < WaterLevel(ground) + 0.5f) continue;
        SceneObject& rock = scene.CreateObject("Rock", &rocks.GetTransform());
        const float s = random.Range(0.6f, 2.2f);
        // Lifted by only a fifth of its scale, so the rock's lower part sits in the ground.
        rock.GetTransform().SetPosition({nx * ground.size, h + 0.2f * s, nz * ground.size});
        rock.GetTransform().SetEulerAngles({0, random.Range(0.0f, 360.0f), 0});
        rock.GetTransform().SetLocalScale({s, s, s});
        std::shared_ptr<Mesh> mesh = RockMesh(random);
        rock.AddComponent<MeshFilter>(mesh);
        rock.AddComponent<MeshRenderer>(stone);
        // The collider gets the deformed vertices, so it matches the visible boulder.
        std::vector<int> indices(mesh->Indices().begin(), mesh->Indices().end());
        rock.AddComponent<MeshCollider>().SetMesh(mesh->Vertices(), std::move(indices));
        ++i;
    }
    return data;
}

}  // namespace cw
