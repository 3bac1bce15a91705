/*
 * Fills a level with waypoints, berry bushes and creatures at hand-picked spots. The tables hold
 * positions as fractions of the map's size, and OnGround turns each into a world position on the
 * terrain, so the layout stretches with the map. BuildCreatureLevel needs the terrain to be in the
 * scene already and builds nothing without it. The creatures are assembled by BuildCreature from
 * the catalogue's kinds.
 */
#include "content/ai/CreatureLevel.h"

#include <cmath>

#include "content/ai/CreatureCatalogue.h"
#include "content/ai/CreatureTemplates.h"
#include "content/debug/CreatureOverlay.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Scene.h"
#include "engine/terrain/Terrain.h"

namespace cw {
namespace {

// nx and nz are fractions of the map's size, and yaw is in degrees about the y axis. kind has to
// equal a catalogue name exactly, or the placement is skipped.
struct Placement {
    const char* kind;
    float nx, nz, yaw;
};

// Near the player's start on the southern hills (0.5, 0.2): deer in the meadow to the east,
// boars in the woods to the west, wolves further north, cannibals on their loop.
constexpr Placement kCreatures[] = {
    {"deer", 0.60f, 0.27f, 200}, {"deer", 0.63f, 0.30f, 170},   {"deer", 0.58f, 0.32f, 240},
    {"boar", 0.36f, 0.26f, 90},  {"boar", 0.33f, 0.30f, 120},   {"wolf", 0.52f, 0.36f, 180},
    {"wolf", 0.55f, 0.38f, 160}, {"cannibal", 0.70f, 0.45f, 0}, {"cannibal", 0.30f, 0.45f, 90},
};

// A loop around the lake, kept off the water.
constexpr float kWaypoints[][2] = {{0.30f, 0.30f}, {0.50f, 0.27f}, {0.70f, 0.32f}, {0.76f, 0.50f},
                                   {0.70f, 0.70f}, {0.50f, 0.82f}, {0.25f, 0.74f}, {0.20f, 0.50f}};
constexpr float kFood[][2] = {{0.62f, 0.24f}, {0.40f, 0.24f}, {0.56f, 0.40f},
                              {0.30f, 0.36f}, {0.68f, 0.38f}, {0.47f, 0.33f}};

// Looks at root objects only; a terrain placed under another object is not found.
Terrain* FindTerrain(const Scene& scene) {
    for (SceneObject* root : scene.Roots())
        if (Terrain* t = root->GetComponent<Terrain>()) return t;
    return nullptr;
}

// Keeps the point at least 0.5 above the water. With a map size of 1000, (0.5, 0.2) becomes x 500
// and z 200; if the ground there is at 3 and the water at 5, y is 5.5.
Vector3 OnGround(const Terrain& terrain, const LevelGround& ground, float nx, float nz) {
    Vector3 p{nx * ground.size, 0, nz * ground.size};
    p.y = std::max(terrain.SampleWorldHeight(p), WaterLevel(ground) + 0.5f);
    return p;
}

void AddBush(Scene& scene, Transform& parent, const Vector3& at) {
    // Static, so all bushes share one pair of materials.
    static const auto leaves = MakeMaterial("Bush Leaves", Color{0.22f, 0.42f, 0.18f});
    static const auto berries = MakeMaterial("Bush Berries", Color{0.70f, 0.10f, 0.16f});
    SceneObject& bush = scene.CreateObject("Berry Bush", &parent);
    bush.SetTag(kFoodTag);
    bush.GetTransform().SetPosition(at);
    SceneObject& crown = scene.CreateObject("Leaves", &bush.GetTransform());
    // The sphere of radius 0.5 scaled by 0.9 is 0.9 high, so a centre at 0.45 rests it on the
    // bush's origin.
    crown.GetTransform().SetLocalPosition({0, 0.45f, 0});
    crown.GetTransform().SetLocalScale({1.3f, 0.9f, 1.3f});
    crown.AddComponent<MeshFilter>(Primitives::Sphere(0.5f, 12));
    crown.AddComponent<MeshRenderer>(leaves);
    for (int i = 0; i < 5; ++i) {
        SceneObject& berry = scene.CreateObject("Berry", &bush.GetTransform());
        // 1.2566 is a fifth of a full turn in radians, which spaces the five berries evenly. Their
        // heights alternate between 0.5 and 0.62.
        const float a = 1.2566f * static_cast<float>(i);
        berry.GetTransform().SetLocalPosition(
            {0.55f * std::cos(a), 0.5f + 0.12f * (i % 2), 0.55f * std::sin(a)});
        berry.AddComponent<MeshFilter>(Primitives::Sphere(0.06f, 8));
        berry.AddComponent<MeshRenderer>(berries);
    }
}

}  // namespace

void BuildCreatureLevel(Scene& scene, const LevelGround& ground, const CreatureCatalogue& catalogue) {
    const Terrain* terrain = FindTerrain(scene);
    if (!terrain) return;
    SceneObject& waypoints = scene.CreateObject("Waypoints");
    for (const auto& w : kWaypoints) {
        SceneObject& point = scene.CreateObject("Waypoint", &waypoints.GetTransform());
        point.SetTag(kWaypointTag);
        point.GetTransform().SetPosition(OnGround(*terrain, ground, w[0], w[1]));
    }
    SceneObject& food = scene.CreateObject("Food Spots");
    for (const auto& f : kFood) AddBush(scene, food.GetTransform(), OnGround(*terrain, ground, f[0], f[1]));

    scene.CreateObject("Creature Overlay").AddComponent<CreatureOverlay>();

    SceneObject& creatures = scene.CreateObject("Creatures");
    for (const Placement& p : kCreatures) {
        const CreatureKind* kind = catalogue.Find(p.kind);
        // A kind the catalogue does not hold is passed over without a message, and the others are
        // still placed.
        if (!kind) continue;
        SceneObject& creature = scene.CreateObject(p.kind, &creatures.GetTransform());
        creature.GetTransform().SetPosition(OnGround(*terrain, ground, p.nx, p.nz));
        creature.GetTransform().SetEulerAngles({0, p.yaw, 0});
        BuildCreature(creature, *kind);
    }
}

}  // namespace cw
