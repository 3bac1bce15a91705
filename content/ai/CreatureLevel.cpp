/*
 * Fills a level with waypoints, berry bushes, herds, bears and cannibal spawners from the tables
 * at the top. The tables give places as fractions of the ground's size, and OnGround turns each
 * into a world position on the terrain, above the water. Herds and cannibals are not built here:
 * their spawners receive template names, which have to match those registered by
 * RegisterCreatureTemplates. Kinds absent from the catalogue are left out, while the bears are
 * built directly and don't depend on it.
 */
#include "content/ai/CreatureLevel.h"

#include <cmath>

#include "content/ai/CreatureCatalogue.h"
#include "content/ai/CreatureTemplates.h"
#include "content/ai/PackageCreatures.h"
#include "content/debug/CreatureOverlay.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/terrain/Terrain.h"
#include "game/ai/AIGroup.h"
#include "game/ai/CannibalResetter.h"
#include "game/ai/CannibalSpawner.h"
#include "game/core/EntityEventHandler.h"
#include "game/world/TimeOfDay.h"

namespace cw {
namespace {

// One row of the herd table: `kind` must be a catalogue name, `nx` and `nz` are fractions of the
// ground's size, and `radius` and `count` become the group's radius and its maximum count.
struct Herd {
    const char* kind;
    float nx, nz, radius;
    int count;
};

// Near the player's start on the southern hills (0.5, 0.2): deer in the meadow to the east,
// boars in the woods to the west, a wolf pack further north; all day long.
constexpr Herd kHerds[] = {
    {"deer", 0.61f, 0.29f, 6, 3},
    {"boar", 0.345f, 0.28f, 5, 2},
    {"wolf", 0.535f, 0.37f, 4, 2},
};
// Shared by all herds; the night cannibals have their own interval below.
constexpr float kHerdInterval = 45;

// Two cannibals on their loop, made again with O; more come at night from the far side of
// the lake, well away from the start.
constexpr float kResetCannibals[][3] = {{0.70f, 0.45f, 0}, {0.30f, 0.45f, 90}};
// Fractions of the ground's size, like the other tables. Each pair becomes one tagged object that
// the spawner is pointed to by tag.
constexpr float kCannibalSpawnPoints[][2] = {{0.76f, 0.58f}, {0.24f, 0.68f}, {0.50f, 0.86f}, {0.80f, 0.78f}};
// The spawner's maximum for all points together, not for each of the four points above.
constexpr int kNightCannibals = 8;
constexpr float kBears[][2] = {{0.66f, 0.40f}, {0.72f, 0.36f}};
constexpr float kCannibalInterval = 20;

// Handed to the herds and the night spawner as a function, so they can ask for the time whenever
// they need it instead of keeping the value from when the level was built. A scene without a clock
// counts as day.
ET::TimeOfDay WorldTimeOfDay() {
    const TimeOfDay* clock = TimeOfDay::Instance();
    return clock ? clock->State.Get() : ET::TimeOfDay::Day;
}

// A loop around the lake, kept off the water.
constexpr float kWaypoints[][2] = {{0.30f, 0.30f}, {0.50f, 0.27f}, {0.70f, 0.32f}, {0.76f, 0.50f},
                                   {0.70f, 0.70f}, {0.50f, 0.82f}, {0.25f, 0.74f}, {0.20f, 0.50f}};
constexpr float kFood[][2] = {{0.62f, 0.24f}, {0.40f, 0.24f}, {0.56f, 0.40f},
                              {0.30f, 0.36f}, {0.68f, 0.38f}, {0.47f, 0.33f}};

// Looks only at root objects, not at their children, and takes the first terrain in root order.
Terrain* FindTerrain(const Scene& scene) {
    for (SceneObject* root : scene.Roots())
        if (Terrain* t = root->GetComponent<Terrain>()) return t;
    return nullptr;
}

// Turns fractions of the ground into a world position. On a ground of size 1000, nx 0.5 gives x
// 500. The height is the terrain's or half a unit above the water, whichever is higher: terrain at
// 3 with water at 5 gives 5.5.
Vector3 OnGround(const Terrain& terrain, const LevelGround& ground, float nx, float nz) {
    Vector3 p{nx * ground.size, 0, nz * ground.size};
    p.y = std::max(terrain.SampleWorldHeight(p), WaterLevel(ground) + 0.5f);
    return p;
}

void AddBush(Scene& scene, Transform& parent, const Vector3& at) {
    // Static, so all bushes share these two materials; changing one at run time would recolour
    // every bush.
    static const auto leaves = MakeMaterial("Bush Leaves", Color{0.22f, 0.42f, 0.18f});
    static const auto berries = MakeMaterial("Bush Berries", Color{0.70f, 0.10f, 0.16f});
    SceneObject& bush = scene.CreateObject("Berry Bush", &parent);
    // The tag sits on the bush itself and not on its leaves or berries, so one bush counts as one
    // food spot.
    bush.SetTag(kFoodTag);
    bush.GetTransform().SetPosition(at);
    SceneObject& crown = scene.CreateObject("Leaves", &bush.GetTransform());
    // The sphere of radius 0.5 is scaled to 0.9 high, so raising it by 0.45 rests its underside on
    // the ground point.
    crown.GetTransform().SetLocalPosition({0, 0.45f, 0});
    crown.GetTransform().SetLocalScale({1.3f, 0.9f, 1.3f});
    crown.AddComponent<MeshFilter>(Primitives::Sphere(0.5f, 12));
    crown.AddComponent<MeshRenderer>(leaves);
    for (int i = 0; i < 5; ++i) {
        SceneObject& berry = scene.CreateObject("Berry", &bush.GetTransform());
        // About a fifth of a full turn (2 pi / 5), so the five berries are evenly spaced; the last
        // one, i = 4, sits near 288 degrees. A different number of berries needs a different step.
        const float a = 1.2566f * static_cast<float>(i);
        berry.GetTransform().SetLocalPosition(
            {0.55f * std::cos(a), 0.5f + 0.12f * (i % 2), 0.55f * std::sin(a)});
        berry.AddComponent<MeshFilter>(Primitives::Sphere(0.06f, 8));
        berry.AddComponent<MeshRenderer>(berries);
    }
}

}  // namespace

// Builds everything in one pass and is meant to run once for a scene, after the terrain exists: a
// second call would add a second set of objects.
void BuildCreatureLevel(Scene& scene, const LevelGround& ground, const CreatureCatalogue& catalogue) {
    const Terrain* terrain = FindTerrain(scene);
    // Every position below needs a terrain height, so without a terrain nothing at all is created.
    if (!terrain) return;
    SceneObject& waypoints = scene.CreateObject("Waypoints");
    for (const auto& w : kWaypoints) {
        SceneObject& point = scene.CreateObject("Waypoint", &waypoints.GetTransform());
        point.SetTag(kWaypointTag);
        // A world position, so the heights stay right whatever the parent's transform is.
        point.GetTransform().SetPosition(OnGround(*terrain, ground, w[0], w[1]));
    }
    SceneObject& food = scene.CreateObject("Food Spots");
    for (const auto& f : kFood) AddBush(scene, food.GetTransform(), OnGround(*terrain, ground, f[0], f[1]));

    scene.CreateObject("Creature Overlay").AddComponent<CreatureOverlay>();

    SceneObject& creatures = scene.CreateObject("Creatures");
    for (const Herd& h : kHerds) {
        // A herd whose kind is not in the catalogue would ask for a template that was never
        // registered.
        if (!catalogue.Find(h.kind)) continue;
        SceneObject& herd = scene.CreateObject(std::string(h.kind) + " Group", &creatures.GetTransform());
        herd.GetTransform().SetPosition(OnGround(*terrain, ground, h.nx, h.nz));
        AIGroup& group = herd.AddComponent<AIGroup>();
        // The same function names the template at registration, so "deer" becomes "Creature/deer"
        // in both places.
        group.m_Templates = {CreatureTemplateName(h.kind)};
        group.m_GroupRadius = h.radius;
        group.m_MaxCount = h.count;
        group.m_SpawnMode = SpawnMode::AllDay;
        group.m_SpawnInterval = kHerdInterval;
        group.m_TimeOfDay = WorldTimeOfDay;
    }
    // Bears keep to themselves in the north-east woods; the package drives them.
    SceneObject& bears = scene.CreateObject("Bears", &creatures.GetTransform());
    for (const auto& b : kBears)
        BuildPackageBear(scene, OnGround(*terrain, ground, b[0], b[1]), &bears.GetTransform());

    // Ends the whole function, so anything that doesn't need cannibals has to be built above this
    // line.
    if (!catalogue.Find("cannibal")) return;
    SceneObject& loop = scene.CreateObject("Cannibals", &creatures.GetTransform());
    CannibalResetter& resetter = loop.AddComponent<CannibalResetter>();
    resetter.m_CannibalTemplate = CreatureTemplateName("cannibal");
    // The resetter's own object is also the container for the cannibals it makes.
    resetter.m_Container = &loop;
    SceneObject& starts =
        scene.CreateObject("Cannibal Starts", &creatures.GetTransform());  // not under the container
    for (const auto& c : kResetCannibals) {
        SceneObject& point = scene.CreateObject("Cannibal Start", &starts.GetTransform());
        point.GetTransform().SetPosition(OnGround(*terrain, ground, c[0], c[1]));
        // The third number in the table is the heading in degrees about the vertical axis: 0 for
        // the first start, 90 for the second.
        point.GetTransform().SetEulerAngles({0, c[2], 0});
        resetter.m_SpawnPoints.emplace_back(&point);
    }
    SceneObject& night = scene.CreateObject("Cannibal Spawner", &creatures.GetTransform());
    SceneObject& points = scene.CreateObject("Cannibal Spawn Points", &night.GetTransform());
    for (const auto& p : kCannibalSpawnPoints) {
        SceneObject& point = scene.CreateObject("Cannibal Spawn Point", &points.GetTransform());
        point.SetTag(kCannibalSpawnPointTag);
        point.GetTransform().SetPosition(OnGround(*terrain, ground, p[0], p[1]));
    }
    CannibalSpawner& spawner = night.AddComponent<CannibalSpawner>();
    spawner.m_ShowGUI = false;  // a debug panel: switched on by hand
    spawner.m_Templates = {CreatureTemplateName("cannibal")};
    spawner.m_MaxCount = kNightCannibals;
    spawner.m_SpawnInterval = kCannibalInterval;
    spawner.m_TimeOfDay = WorldTimeOfDay;
    // Must be the tag set on the points above. It differs from the points' object names only by
    // chance of use, so change the constant rather than either place.
    spawner.m_SpawnPointTag = kCannibalSpawnPointTag;
}

}  // namespace cw
