#include "content/building/BuildingLevel.h"

#include <string>
#include <vector>

#include "content/building/PieceBuilders.h"
#include "content/building/PieceCatalogue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/building/BuildingHolder.h"
#include "game/building/PieceTemplates.h"
#include "game/building/PlayerBuilder.h"
#include "game/core/PlayerEventHandler.h"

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
    SceneObject& buildings = scene.CreateObject(kBuildingsName);
    buildings.AddComponent<BuildingHolder>();

    SceneObject& prototypes = scene.CreateObject("Building Templates");
    auto& templates = prototypes.AddComponent<PieceTemplates>();
    std::vector<std::string> names;
    for (const PieceDefinition& p : catalogue->pieces) names.push_back(p.name);
    templates.Prepare(names);

    if (SceneObject* player = FindPlayer(scene)) {
        auto& builder = player->AddComponent<PlayerBuilder>();
        BuildingHelpers& helpers = builder.m_BuildingHelpers;
        helpers.m_BuildingPieceMask = BuildingPieceMask();
        helpers.m_FreePlacementMask = FreePlacementMask();
        helpers.m_BuildRange = kBuildRange;
        helpers.buildingsParent = &buildings;
    }
}

}  // namespace cw
