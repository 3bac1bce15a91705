#include "content/stations/InstallStations.h"

#include <cmath>
#include <memory>

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/items/ItemModels.h"
#include "content/level/Level.h"
#include "content/player/PlayerRig.h"
#include "content/stations/LevelPieces.h"
#include "content/stations/StationCommands.h"
#include "content/stations/StationScreens.h"
#include "content/stations/StationTemplates.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/terrain/Terrain.h"
#include "game/persistence/SceneSave.h"

namespace cw {

namespace {

/// Where the first-start stations stand: metres right of and ahead of the spawn, and the kind.
struct FirstStation {
    const char* kind;
    float right, forward;
};
// To the left of the start view (the level's first look is kept clear), facing the spawn.
constexpr FirstStation kFirstStations[] = {
    {"Campfire", -5, 4.5f}, {"Furnace", -5.5f, 2.2f}, {"Anvil", -5, 0}};

}  // namespace

void BuildLevelStations(Scene& scene) {
    Engine& engine = scene.GetEngine();
    SceneObject& buildings = scene.CreateObject(kBuildingsName);
    SceneObject& holder = scene.CreateObject("Scene Save");
    SceneSave& save = holder.AddComponent<SceneSave>();
    save.buildings = Handle<SceneObject>(&buildings);
    save.pieces = std::make_shared<LevelPieces>(engine, buildings, StationPieceKinds());
    if (Prefs().HasKey(std::string(SceneSave::kIdKey))) return;

    // A first start: a few stations to try, saved as placed pieces from now on.
    save.m_LoadOnStart = false;
    Vector3 spawn{0, 0, 0};
    for (SceneObject* o : scene.Roots())
        if (o->Tag() == kSpawnPointTag) spawn = o->GetTransform().Position();
    const Terrain* terrain = nullptr;
    for (SceneObject* o : scene.Roots())
        if ((terrain = o->GetComponentInChildren<Terrain>(true))) break;
    const Quaternion facing = Quaternion::Euler(0, kStartYaw, 0);
    for (const FirstStation& s : kFirstStations) {
        Vector3 at = spawn + facing * Vector3{s.right, 0, s.forward};
        if (terrain) at.y = terrain->SampleHeight(at);
        const Vector3 towards = spawn - at;
        const float yaw = std::atan2(towards.x, towards.z) * 57.2957795f;
        save.pieces->Place(s.kind, at, Quaternion::Euler(0, yaw, 0));
    }
    save.SaveObjectPlacing();
}

void InstallStations(InstallContext& context) {
    CatalogueReport report;
    const ItemModels models = LoadItemModels(ShippedItemModelsPath(), report);
    // The items step reported the models' problems already.
    RegisterStationTemplates(context.engine, models);
    RegisterStationCommands(context.game.Commands());
    context.levelParts.push_back([](Scene& scene) {
        BuildStationScreens(scene);
        BuildLevelStations(scene);
    });
}

}  // namespace cw
