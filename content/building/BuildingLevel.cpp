#include "content/building/BuildingLevel.h"

#include <string>
#include <vector>

#include "content/building/BuildingMenuScreen.h"
#include "content/building/BuildingScenePieces.h"
#include "content/building/PieceBuilders.h"
#include "content/building/PieceCatalogue.h"
#include "content/debug/BuildingOverlay.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/building/BuildingHolder.h"
#include "game/building/BuildingPiece.h"
#include "game/building/PieceTemplates.h"
#include "game/building/PlayerBuilder.h"
#include "game/core/PlayerEventHandler.h"
#include "game/persistence/SceneSave.h"

namespace cw {

namespace {

SceneObject* FindPlayer(Scene& scene) {
    SceneObject* found = nullptr;
    scene.ForEachObject([&found](SceneObject& o) {
        if (!found && o.CompareTag("Player") && o.GetComponent<PlayerEventHandler>()) found = &o;
    });
    return found;
}

}  // namespace

void BuildBuildingLevel(Scene& scene, const std::shared_ptr<const PieceCatalogue>& catalogue) {
    // The scene save may have made the buildings parent already (with pieces of a first start).
    SceneObject* existing = nullptr;
    for (SceneObject* o : scene.Roots())
        if (!existing && o->Name() == kBuildingsName) existing = o;
    SceneObject& buildings = existing ? *existing : scene.CreateObject(kBuildingsName);
    auto& holder = buildings.AddComponent<BuildingHolder>();

    SceneObject& prototypes = scene.CreateObject("Building Templates");
    auto& templates = prototypes.AddComponent<PieceTemplates>();
    std::vector<std::string> names;
    for (const PieceDefinition& p : catalogue->pieces) names.push_back(p.name);
    templates.Prepare(names);

    // Pieces placed before the holder existed join it.
    for (Transform* child : buildings.GetTransform().Children())
        if (BuildingPiece* piece = child->GameObject().GetComponent<BuildingPiece>()) {
            piece->SetBuilding(&holder);
            holder.AddPiece(*piece);
        }
    SceneSave* save = nullptr;
    scene.ForEachObject([&save](SceneObject& o) {
        if (!save) save = o.GetComponent<SceneSave>();
    });
    if (save) {
        save->buildings = &buildings;
        save->pieces = std::make_shared<BuildingScenePieces>(buildings);
        save->GameObject().AddComponent<SceneSavePlacement>().m_SceneSave = save;
    }

    if (SceneObject* player = FindPlayer(scene)) {
        auto& builder = player->AddComponent<PlayerBuilder>();
        BuildingHelpers& helpers = builder.m_BuildingHelpers;
        helpers.m_BuildingPieceMask = BuildingPieceMask();
        helpers.m_FreePlacementMask = FreePlacementMask();
        helpers.m_BuildRange = kBuildRange;
        helpers.buildingsParent = &buildings;
    }
    BuildBuildingMenu(scene, *catalogue, templates);
    scene.CreateObject("Building Overlay").AddComponent<BuildingOverlay>();
}

}  // namespace cw
