/*
 * Loads the piece catalogue and, only if that yields one, wires building into the game: templates,
 * commands, snapshot fields and a level part. Item names are checked only when the game already
 * has its item database. The snapshot fields look the holder up whenever they are read, and the
 * level part shares ownership of the catalogue because it runs after this function has returned.
 */
#include "content/building/InstallBuilding.h"

#include <map>
#include <memory>
#include <string>

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/building/BuildingCommands.h"
#include "content/building/BuildingLevel.h"
#include "content/building/PieceBuilders.h"
#include "content/building/PieceCatalogue.h"
#include "engine/core/Log.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/scene/Engine.h"
#include "game/building/BuildingHolder.h"
#include "game/building/BuildingPiece.h"
#include "game/persistence/SceneSave.h"
#include "game/stations/LootObject.h"

namespace cw {

namespace {

BuildingHolder* Buildings(Engine& engine) {
    SceneObject* parent = engine.Find(kBuildingsName);
    return parent ? parent->GetComponent<BuildingHolder>() : nullptr;
}

// Counts pieces by name, skipping empty handles. The sorted map gives the text a fixed order: two
// Walls and one Floor become {"Floor": 1, "Wall": 2}.
std::string PiecesByKind(Engine& engine) {
    std::map<std::string, int> counts;
    if (const BuildingHolder* holder = Buildings(engine))
        for (const Handle<BuildingPiece>& p : holder->Pieces())
            if (p) ++counts[p->Name()];
    std::string out = "{";
    for (const auto& [name, count] : counts) {
        // Anything beyond the opening brace means an entry is already there, so a comma is due.
        if (out.size() > 1) out += ", ";
        out += SnapshotRegistry::Quote(name) + ": " + std::to_string(count);
    }
    return out + "}";
}

}  // namespace

void InstallBuilding(InstallContext& context) {
    CatalogueReport report;
    report.source = "pieces.json";
    std::shared_ptr<const PieceCatalogue> catalogue =
        LoadPieceCatalogue(ShippedPieceCataloguePath(), report, context.game.Items().get());
    // Returning here leaves no template, command or snapshot field registered; problems in a
    // usable catalogue are only logged below.
    if (!catalogue) return context.game.AddError(report.ToText());
    for (const auto& problem : report.problems) Log::Warning(report.Describe(problem));
    Engine& engine = context.engine;
    RegisterPieceTemplates(engine, *catalogue);
    // A placed storage box stores items (its holders); the scene save keeps them by its id.
    DecoratePlaceable(engine, std::string(SceneSave::kStorageBox),
                      [](SceneObject& root) { root.AddComponent<LootObject>(); });
    AddBuildingCommands(context.game.Commands());
    context.game.AddSnapshotField("pieces", [&engine] {
        const BuildingHolder* holder = Buildings(engine);
        return std::to_string(holder ? holder->Pieces().size() : 0);
    });
    context.game.AddSnapshotField("pieces_by_kind", [&engine] { return PiecesByKind(engine); });
    context.levelParts.push_back([catalogue](Scene& scene) { BuildBuildingLevel(scene, catalogue); });
}

}  // namespace cw
