#include "content/player/InstallPlayer.h"

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/player/InputCatalogue.h"
#include "content/player/PlayerCommands.h"
#include "content/player/PlayerSnapshot.h"
#include "content/player/PlayerTemplate.h"
#include "content/player/TouchControls.h"
#include "content/shell/TouchLayoutEditor.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/shell/KeyBindings.h"

namespace cw {

void InstallPlayer(InstallContext& context) {
    CatalogueReport report;
    const InputCatalogue input = LoadInputCatalogue(ShippedInputCataloguePath(), report);
    if (!input.data) {
        context.game.AddError(report.ToText());
        return;
    }
    for (const CatalogueProblem& problem : report.problems) Log::Warning(report.Describe(problem));
    // The player's own keys over the configured ones (the controls page rebinds them).
    KeyBindings::Of(context.engine)->Attach(input.data);
    if (context.setup.touch) {
        RegisterPlayerTemplates(context.engine, TouchInputData(*input.data));
        // The pointer stays free for the on-screen controls; the view counts it as captured.
        context.game.GetInput().SetCursorHandler(nullptr);
        // Where the player moved and sized them (the pause screen's editor) over the authored layout.
        context.levelParts.push_back([touch = input.touch](Scene& scene) {
            TouchLayout layout = touch;
            TouchLayoutStore::Apply(layout);
            BuildTouchControls(scene, layout);
        });
    } else {
        RegisterPlayerTemplates(context.engine, input.data);
    }
    AddPlayerCommands(context.game.Commands());
    context.game.AddSnapshotField("player", PlayerSnapshot);
}

}  // namespace cw
