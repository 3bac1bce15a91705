/*
 * Connects the gathering content to the game: it loads the loot catalogue, registers templates and
 * commands at once, and queues the level parts as functions that take a scene.
 */
#include "content/gathering/InstallGathering.h"

#include <memory>

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/gathering/ApproachCommand.h"
#include "content/gathering/GatheringLevel.h"
#include "content/gathering/GatheringTemplates.h"
#include "content/gathering/LootCatalogue.h"
#include "content/gathering/LootScreen.h"
#include "content/ui/MessageList.h"
#include "engine/core/Log.h"

namespace cw {

void InstallGathering(InstallContext& context) {
    const std::shared_ptr<ItemDatabase>& items = context.game.Items();
    if (!items) return;  // the items step has reported why
    CatalogueReport report;
    std::shared_ptr<const LootCatalogue> catalogue =
        LoadLootCatalogue(ShippedLootCataloguePath(), *items, report);
    // An error ends the step here, so no template, command or level part is added; mere warnings
    // are logged and the step goes on.
    if (!catalogue) return context.game.AddError(report.ToText());
    for (const auto& problem : report.problems) Log::Warning(report.Describe(problem));
    RegisterGatheringTemplates(context.engine, *catalogue);
    AddApproachCommand(context.game.Commands());
    AddTakeAllCommand(context.game.Commands());
    context.levelParts.push_back([](Scene& scene) { BuildMessageList(scene); });
    context.levelParts.push_back([](Scene& scene) { BuildLootScreen(scene); });
    // Shares ownership of the catalogue and copies the ground, because the part may run after this
    // function has returned.
    context.levelParts.push_back([catalogue, ground = context.setup.ground](Scene& scene) {
        BuildGatheringLevel(scene, ground, *catalogue);
    });
}

}  // namespace cw
