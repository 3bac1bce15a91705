/*
 * Adds things to chop, mine and open to a scene that already has its terrain. BuildGatheringLevel
 * finds the "Terrain" root and hands its Terrain to the steps that need tree prototypes or ground
 * heights. Terrain trees and the rocks already in the scene gain components, while bushes,
 * containers and one more rock are instantiated by template name, so RegisterGatheringTemplates
 * has to run first. Bush placement follows the level's seed; the furniture follows the spawn
 * point's position and facing.
 */
#include "content/gathering/GatheringLevel.h"

#include <iterator>
#include <string>
#include <vector>

#include "content/gathering/GatheringTemplates.h"
#include "content/gathering/LootCatalogue.h"
#include "content/level/Level.h"
#include "content/player/PlayerRig.h"
#include "engine/core/RandomStream.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/terrain/Terrain.h"
#include "game/gathering/MineableStone.h"
#include "game/gathering/TreeManager.h"

namespace cw {

namespace {

constexpr float kBlockHeight = 0.6f, kBlockWidth = 1.9f;
constexpr float kClearAroundSpawn = 45;

// Looks at root objects, not their children; the first of that name wins, and null means there is
// none.
SceneObject* Root(Scene& scene, const std::string& name) {
    for (SceneObject* o : scene.Roots())
        if (o->Name() == name) return o;
    return nullptr;
}

// Matches kinds to terrain prototypes by name. If a terrain lists Oak then Pine, a kind whose
// prototype is "Pine" gets a creator with index 1. The inner loop does not stop at a match, so two
// prototypes of the same name get a creator each.
void MakeTreesMineable(Terrain& terrain, const LootCatalogue& catalogue) {
    TreeManager& manager = terrain.GameObject().AddComponent<TreeManager>();
    manager.m_CloneDistance = kTreeCloneDistance;
    const auto& prototypes = terrain.Data().TreePrototypes();
    for (const MineableKind& kind : catalogue.mineables) {
        // A kind may have no prototype, as a rock or bush that the terrain does not draw; an empty
        // name must not match an unnamed prototype.
        if (kind.prototype.empty()) continue;
        for (size_t i = 0; i < prototypes.size(); ++i)
            if (prototypes[i].name == kind.prototype) {
                TreeCreator creator;
                creator.m_PrototypeIndex = static_cast<int32_t>(i);
                // The kind's name is also the name its template is registered under.
                creator.m_Template = kind.name;
                manager.m_TreeCreators.push_back(creator);
            }
    }
}

// The level's own rocks get just the mining component, configured as the "Rock" template
// configures its own. Without that kind or the "Rocks" root they stay plain scenery.
void MakeRocksMineable(Scene& scene, const LootCatalogue& catalogue) {
    const MineableKind* rock = catalogue.FindMineable("Rock");
    SceneObject* rocks = Root(scene, "Rocks");
    if (!rock || !rocks) return;
    const LootTable* table = catalogue.FindTable(rock->table);
    for (Transform* child : rocks->GetTransform().Children())
        ConfigureMineable(child->GameObject().AddComponent<MineableStone>(), *rock,
                          table ? table->entries : std::vector<LootItem>{});
}

Vector3 OnGround(const Terrain& terrain, float x, float z) {
    const Vector3 at{x, 0, z};
    return {x, terrain.SampleWorldHeight(at), z};
}

// The spawn point's place, or null when the level has none.
const Vector3* SpawnPosition(Scene& scene, Vector3& out) {
    // The result points at the caller's `out`, so it is valid as long as that variable is.
    for (SceneObject* o : scene.Roots())
        if (o->CompareTag(kSpawnPointTag)) return &(out = o->GetTransform().Position());
    return nullptr;
}

// Draws random places and rejects unsuitable ones. The stream is seeded from the level, so the
// same ground gives the same bushes; an extra draw or a changed order of draws would move the
// bushes that follow.
void ScatterBushes(Scene& scene, const Terrain& terrain, const LevelGround& ground,
                   const LootCatalogue& catalogue) {
    Vector3 spawnAt;
    const Vector3* spawn = SpawnPosition(scene, spawnAt);
    const MineableKind* bush = catalogue.FindMineable("Berry Bush");
    if (!bush) return;
    Engine& engine = scene.GetEngine();
    SceneObject& parent = scene.CreateObject("Bushes");
    // Seed 1 starts the stream at 104732, not at the level's plain seed.
    RandomStream random(ground.seed * 104729u + 3u);
    const float water = WaterLevel(ground);
    // At most 40 * 30 = 1200 attempts, so a level that is mostly water ends up with fewer bushes
    // instead of looping forever.
    for (int placed = 0, attempts = 0; placed < kBerryBushes && attempts < kBerryBushes * 30; ++attempts) {
        // Keeps a margin of 5% at each edge: on ground of size 200, from 10 to 190.
        const float x = random.Range(0.05f, 0.95f) * ground.size,
                    z = random.Range(0.05f, 0.95f) * ground.size;
        const Vector3 at = OnGround(terrain, x, z);
        if (at.y < water + 1.0f) continue;
        // The ground around the spawn point stays clear for the yard and the things placed there.
        if (spawn && Vector3::Distance(Vector3(x, 0, z), Vector3(spawn->x, 0, spawn->z)) < kClearAroundSpawn)
            continue;
        // The turn is drawn for accepted places alone, so a rejected attempt uses up two numbers
        // and an accepted one three.
        engine.Instantiate(bush->name, at, Quaternion::Euler(0, random.Range(0.0f, 360.0f), 0),
                           &parent.GetTransform());
        ++placed;
    }
}

// Beside the spawn point, out of the practice yard in front of it: the chests behind and to
// the left, a rock behind, sticks and stones to the right, the well beyond them.
void FurnishSpawn(Scene& scene, const Terrain& terrain, const LootCatalogue& catalogue) {
    SceneObject* spawn = nullptr;
    for (SceneObject* o : scene.Roots())
        if (o->CompareTag(kSpawnPointTag)) spawn = o;
    if (!spawn) return;
    Engine& engine = scene.GetEngine();
    const Vector3 origin = spawn->GetTransform().Position();
    const Quaternion turn = spawn->GetTransform().Rotation();
    // Takes metres in the spawn point's own axes and drops the result onto the terrain. With an
    // unturned spawn at x 100, z 50, at(-5, -3) lands at x 95, z 47.
    auto at = [&](float right, float forward) {
        const Vector3 p = origin + turn * Vector3{right, 0, forward};
        return OnGround(terrain, p.x, p.z);
    };
    // Facing the spawn point, so the lid opens away from the player.
    auto facingSpawn = [&](const Vector3& p) {
        // The height difference is dropped so that furniture stays upright on a slope. `p` must
        // lie some way off the spawn point sideways, since a zero vector has no direction.
        const Vector3 d = origin - p;
        return Quaternion::LookRotation(Vector3{d.x, 0, d.z}.Normalized());
    };
    // Pairs of right and forward; their number also limits how many chests are placed.
    const float chestPlaces[][2] = {{-5, -3}, {-7, 1}};
    size_t chests = 0;
    bool well = false;
    // Goes in catalogue order: for chest, well, well, chest, chest it places the first chest, the
    // first well and the second chest, and skips the others.
    for (const LootContainerKind& kind : catalogue.containers) {
        if (kind.shape == "well") {
            if (well) continue;
            well = true;
            const Vector3 p = at(kWellRight, kWellForward);
            engine.Instantiate(kind.name, p, facingSpawn(p));
        } else if (chests < std::size(chestPlaces)) {
            const Vector3 p = at(chestPlaces[chests][0], chestPlaces[chests][1]);
            engine.Instantiate(kind.name, p, facingSpawn(p));
            ++chests;
        }
    }
    if (const MineableKind* rock = catalogue.FindMineable("Rock")) {
        // The rock's half height is 0.75 (radius 1 scaled by 0.75), so lifting its centre 0.4
        // leaves it sunk about 0.35 into the ground.
        const Vector3 p = at(1, -7);
        engine.Instantiate(rock->name, p + Vector3{0, 0.4f, 0}, Quaternion::Identity());
    }
    // Sticks and stones lie on a chopping block: on the ground they would be out of the view
    // ray's reach of a standing player.
    const Vector3 block = at(3.5f, -3);
    SceneObject& stand = scene.CreateObject("Chopping Block");
    // The box is centred on its origin, hence the lift by half its height to rest on the ground.
    stand.GetTransform().SetPositionAndRotation(block + Vector3{0, kBlockHeight / 2, 0}, turn);
    stand.AddComponent<MeshFilter>(Primitives::Box({kBlockWidth, kBlockHeight, kBlockWidth * 0.8f}));
    stand.AddComponent<MeshRenderer>(MakeMaterial("Chopping Block", {0.45f, 0.32f, 0.2f}));
    stand.AddComponent<BoxCollider>().SetSize({kBlockWidth, kBlockHeight, kBlockWidth * 0.8f});
    // Offsets from the block's centre in the spawn point's axes. They must stay within 0.95
    // sideways and 0.76 forward, half the block's width and depth, or the item would hang beside
    // it.
    const struct {
        const char* pickup;
        float right, forward;
    } loose[] = {{"Stick Pickup", -0.45f, 0.1f},
                 {"Stick Pickup", -0.1f, -0.15f},
                 {"Stick Pickup", 0.2f, 0.15f},
                 {"Stone Pickup", 0.5f, -0.1f},
                 {"Stone Pickup", 0.75f, 0.15f}};
    // 0.6 + 0.12 = 0.72 above the ground, just clear of the block's upper face.
    const Vector3 top = block + Vector3{0, kBlockHeight + 0.12f, 0};
    // Pickups do not come from the loot catalogue, so one without a template is left out. The yaw
    // grows with the sideways offset, from -13.5 to 22.5 degrees, so the items do not lie
    // parallel.
    for (const auto& item : loose)
        if (engine.HasTemplate(item.pickup))
            engine.Instantiate(item.pickup, top + turn * Vector3{item.right, 0, item.forward},
                               turn * Quaternion::Euler(0, 30 * item.right, 0));
}

}  // namespace

// Without a terrain nothing is built at all, and the scene's rocks stay unmineable too.
void BuildGatheringLevel(Scene& scene, const LevelGround& ground, const LootCatalogue& catalogue) {
    SceneObject* terrainObject = Root(scene, "Terrain");
    Terrain* terrain = terrainObject ? terrainObject->GetComponent<Terrain>() : nullptr;
    if (!terrain) return;
    MakeTreesMineable(*terrain, catalogue);
    MakeRocksMineable(scene, catalogue);
    ScatterBushes(scene, *terrain, ground, catalogue);
    FurnishSpawn(scene, *terrain, catalogue);
}

}  // namespace cw
