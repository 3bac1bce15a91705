#include "content/ai/InstallCreatures.h"

#include <algorithm>

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/ai/CreatureCatalogue.h"
#include "content/ai/CreatureLevel.h"
#include "content/ai/CreatureLoot.h"
#include "content/ai/CreatureSnapshot.h"
#include "content/ai/CreatureTemplates.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/input/CommandRegistry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Engine.h"
#include "engine/terrain/Terrain.h"

namespace cw {

void AddSpawnCommand(CommandRegistry& commands, Engine& engine,
                     std::shared_ptr<const CreatureCatalogue> catalogue) {
    // The handler reads args[0] to args[3], so it needs all four words of the pattern.
    commands.Add("spawn KIND X Y Z", [&engine, catalogue](const CommandArgs& args) {
        if (!catalogue->Find(args[0]))
            return CommandResult::Failed("no creature kind \"" + args[0] + "\" (the kinds are " +
                                         catalogue->Names() + ")");
        Vector3 at;
        float* coordinates[] = {&at.x, &at.y, &at.z};
        for (size_t i = 0; i < 3; ++i)
            if (!TryParseFloat(args[i + 1], *coordinates[i]))
                return CommandResult::Failed("\"" + args[i + 1] + "\" is not a number");
        // A point below the ground (Y 0, say) means the ground there.
        if (const Terrain* terrain = engine.FindObjectOfType<Terrain>()) {
            // Only x and z decide whether the point is over the terrain; elsewhere the typed
            // height stands.
            const Vector3 n = terrain->WorldToNormalized(at);
            if (n.x >= 0 && n.x <= 1 && n.z >= 0 && n.z <= 1)
                at.y = std::max(at.y, terrain->SampleWorldHeight(at));
        }
        NavMeshHit hit;
        if (!NavMesh::SamplePosition(at, 3, hit))
            return CommandResult::Failed(FormatFloat(at.x) + " " + FormatFloat(at.y) + " " +
                                         FormatFloat(at.z) + " is not on walkable ground");
        SceneObject* creature = engine.Instantiate(CreatureTemplateName(args[0]), hit.position);
        if (!creature) return CommandResult::Failed("the creature could not be made");
        // The creature stands at the sampled position, not at the typed point, so the answer
        // reports that one.
        at = hit.position;
        return CommandResult::Ok("spawned " + args[0] + " at " + FormatFloat(at.x) + " " + FormatFloat(at.y) +
                                 " " + FormatFloat(at.z));
    });
}

void InstallCreatures(InstallContext& context) {
    CatalogueReport report;
    std::shared_ptr<CreatureCatalogue> read = LoadCreatureCatalogue(ShippedCreatureCataloguePath(), report);
    if (!read) {
        context.game.AddError(report.ToText());
        return;
    }
    for (const auto& problem : report.problems) Log::Warning(report.Describe(problem));
    CatalogueReport lootReport;
    if (!LoadCreatureLoot(ShippedCreatureLootPath(), *read, lootReport)) {
        context.game.AddError(lootReport.ToText());
        return;
    }
    for (const auto& problem : lootReport.problems) Log::Warning(lootReport.Describe(problem));
    std::shared_ptr<const CreatureCatalogue> catalogue = std::move(read);
    Engine& engine = context.engine;
    RegisterCreatureTemplates(engine, catalogue);
    AddSpawnCommand(context.game.Commands(), engine, catalogue);
    context.game.AddSnapshotField("creatures", [&engine] { return CreaturesSnapshot(engine); });
    context.levelParts.push_back([catalogue, ground = context.setup.ground](Scene& scene) {
        BuildCreatureLevel(scene, ground, *catalogue);
    });
}

}  // namespace cw
