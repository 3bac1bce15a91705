/*
 * Loads the surface table at install time and hands it to each GameController found on a scene
 * root when the level is built. It also gives the player a footstep component with its own audio
 * source.
 */
#include "content/player/InstallSurfaces.h"

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/player/SurfaceCatalogue.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/player/FootstepPlayer.h"

namespace cw {

void InstallSurfaces(InstallContext& context) {
    CatalogueReport report;
    // Lets the loader check clip and template names against what is registered at this moment, so
    // sounds and effect templates must be installed before this step.
    SurfaceNameChecks checks;
    checks.clipExists = [](std::string_view name) { return AudioClips::Has(name); };
    checks.templateExists = [&engine = context.engine](std::string_view name) {
        return engine.HasTemplate(name);
    };
    std::shared_ptr<SurfaceDatabase> table =
        LoadSurfaceCatalogue(ShippedSurfaceCataloguePath(), report, checks);
    // Without a table the problems become a game error and no level part is added; with one, they
    // are only logged as warnings.
    if (!table) {
        context.game.AddError(report.ToText());
        return;
    }
    for (const CatalogueProblem& problem : report.problems) Log::Warning(report.Describe(problem));
    // The scene registry publishes the table once the level is built.
    context.levelParts.push_back([table](Scene& scene) {
        // The scene is still being built: its registry is one of its roots.
        for (SceneObject* root : scene.Roots())
            if (auto* controller = root->GetComponent<GameController>())
                controller->SetSurfaceDatabase(table);
    });
}

void AddFootsteps(SceneObject& player) {
    // A child of the player, so the sound moves along.
    SceneObject& voice = player.GetScene().CreateObject("Footstep Audio", &player.GetTransform());
    AudioSource& source = voice.AddComponent<AudioSource>();
    source.SetSpatialBlend(1);
    FootstepPlayer& footsteps = player.AddComponent<FootstepPlayer>();
    footsteps.m_AudioSource = Handle<AudioSource>(&source);
}

}  // namespace cw
