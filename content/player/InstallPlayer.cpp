#include "content/player/InstallPlayer.h"

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/player/InputCatalogue.h"
#include "content/player/PlayerCommands.h"
#include "content/player/PlayerSnapshot.h"
#include "content/player/PlayerTemplate.h"
#include "engine/core/Log.h"

namespace cw {

void InstallPlayer(InstallContext& context) {
    CatalogueReport report;
    const InputCatalogue input = LoadInputCatalogue(ShippedInputCataloguePath(), report);
    if (!input.data) {
        context.game.AddError(report.ToText());
        return;
    }
    for (const CatalogueProblem& problem : report.problems) Log::Warning(report.Describe(problem));
    RegisterPlayerTemplates(context.engine, input.data);
    AddPlayerCommands(context.game.Commands());
    context.game.AddSnapshotField("player", PlayerSnapshot);
}

}  // namespace cw
