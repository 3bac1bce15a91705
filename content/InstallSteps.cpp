/*
 * Defines the ordered table of install steps and the bodies of four of them: sounds, texture
 * palette, items and scenes. InstallGame passes the same context to each step in turn and stops
 * after the first one that records an error, while lesser problems are only logged. The items step
 * stores the database in the game, where later steps can read it. Steps add level parts to the
 * context, and the scenes step finally moves these into the builder of the game scene, so a part
 * added after it would not be built.
 */
#include "content/InstallSteps.h"

#include <array>
#include <memory>

#include "content/InstallGame.h"
#include "content/ai/InstallCreatures.h"
#include "content/audio/SoundBank.h"
#include "content/building/InstallBuilding.h"
#include "content/catalogue/ContentData.h"
#include "content/crafting/CraftingScreen.h"
#include "content/debug/WorldSnapshot.h"
#include "content/equipment/InstallEquipment.h"
#include "content/gathering/InstallGathering.h"
#include "content/guidance/InstallGuidance.h"
#include "content/items/ItemCatalogue.h"
#include "content/items/ItemPickupTemplates.h"
#include "content/level/Level.h"
#include "content/level/TexturePalette.h"
#include "content/player/ImpactEffects.h"
#include "content/player/InstallPlayer.h"
#include "content/player/InstallSurfaces.h"
#include "content/player/PlayerVitalsParts.h"
#include "content/shell/InstallShell.h"
#include "content/stations/InstallStations.h"
#include "content/world/DayCycle.h"
#include "content/world/PlayerRest.h"
#include "engine/core/Log.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/scene/Engine.h"
#include "game/items/ItemDatabase.h"

namespace cw {
namespace {

// The sound bank: every clip the game plays is synthesised from its recipe there.
void InstallSounds(InstallContext& context) {
    // The report serves both outcomes: on failure its whole text becomes the content error, and on
    // success any remaining problems are logged as warnings.
    CatalogueReport report;
    if (!LoadSoundBank(ShippedSoundBankPath(), report)) return context.game.AddError(report.ToText());
    for (const auto& problem : report.problems) Log::Warning(report.Describe(problem));
}

// The palette: the textures the renderer paints for the level.
void InstallPalette(InstallContext& context) {
    // A failure here ends the installation before the item step runs.
    CatalogueReport report;
    if (!LoadTexturePalette(ShippedTexturePalettePath(), report))
        return context.game.AddError(report.ToText());
    for (const auto& problem : report.problems) Log::Warning(report.Describe(problem));
}

// The item database (never a wrong one: errors stop the game) and the dropped items' templates.
void InstallItems(InstallContext& context) {
    // A database handed in by the setup wins over a catalogue path, and that path wins over the
    // shipped catalogue.
    std::shared_ptr<ItemDatabase> items = context.setup.items;
    // The data folder is logged only when the shipped catalogue is about to be read.
    if (!items && context.setup.itemCatalogue.empty()) {
        const ContentDataFolder& data = FindContentData();
        Log::Info("Content data from " + data.path + " (" + data.origin + ")");
    }
    if (!items) {
        CatalogueReport report;
        const std::string path =
            context.setup.itemCatalogue.empty() ? ShippedItemCataloguePath() : context.setup.itemCatalogue;
        items = LoadItemCatalogue(path, report);
        // Returning here leaves the game's item database null, and the recorded error keeps the
        // later steps from running without it.
        if (!items) {
            context.game.AddError(report.ToText());
            return;
        }
        for (const auto& problem : report.problems) Log::Warning(report.Describe(problem));
    }
    // Stored before the models are read, so a model error still leaves the database set; it is the
    // recorded error that stops the game.
    context.game.SetItems(items);
    // The cross-check of items against models gets two reports, so that each problem is described
    // with the file it belongs to.
    CatalogueReport modelsReport, itemWarnings;
    itemWarnings.source = ShippedItemCataloguePath();
    const ItemModels models = LoadItemModels(ShippedItemModelsPath(), modelsReport);
    // Only errors from loading the models stop the installation. What the cross-check adds
    // afterwards is logged as warnings.
    if (modelsReport.HasErrors()) return context.game.AddError(modelsReport.ToText());
    CheckItemModels(*items, models, itemWarnings, modelsReport);
    for (const CatalogueReport* report : {&itemWarnings, &modelsReport})
        for (const auto& problem : report->problems) Log::Warning(report->Describe(problem));
    RegisterItemPickupTemplates(context.engine, *items, models);
    // With no items the provider returns an empty string, not a quoted empty one.
    context.game.AddSnapshotField("items", [] {
        const std::string text = InventoryItemsText();
        return text.empty() ? std::string() : SnapshotRegistry::Quote(text);
    });
    // The capture binds to the engine itself and not to the context, which is a local of
    // InstallGame and is gone when the field is read later.
    context.game.AddSnapshotField("hotbar_index",
                                  [&engine = context.engine] { return HotbarIndexField(engine); });
}

// The scenes, last: the level is the ground, the player rig and every part the steps added.
void InstallScenes(InstallContext& context) {
    Engine& engine = context.engine;
    // The parts are moved out because the context ends with the installation, while the scene is
    // built later. The shared pointer lets copies of the builder use one list.
    auto parts = std::make_shared<std::vector<LevelPart>>(std::move(context.levelParts));
    // Ground and items are captured by value for the same reason. The ground is built first, then
    // the parts in the order they were added; the parts are called, not consumed, so the builder
    // can run again.
    engine.RegisterScene(kGameSceneName,
                         [parts, ground = context.setup.ground, items = context.game.Items()](Scene& scene) {
                             BuildLevelGround(scene, ground, items);
                             for (const LevelPart& part : *parts) part(scene);
                         });
    engine.RegisterScene(kMenuSceneName,
                         [ground = context.setup.ground](Scene& scene) { BuildTitleScene(scene, ground); });
}

// In order. A subsystem's content folder adds its step here, before the scenes.
// One step a line, so that adding one touches one line.
// clang-format off
constexpr std::array kSteps = {
    InstallStep{"audio", &InstallSounds},
    InstallStep{"palette", &InstallPalette},
    InstallStep{"items", &InstallItems},
    InstallStep{"player", &InstallPlayer},
    InstallStep{"vitals", &InstallVitals},
    InstallStep{"crafting", &InstallCrafting},
    InstallStep{"ai", &InstallCreatures},
    InstallStep{"world", &InstallDayCycle},
    InstallStep{"rest", &InstallPlayerRest},
    InstallStep{"stations", &InstallStations},
    InstallStep{"shell", &InstallShell},
    InstallStep{"equipment", &InstallEquipment},
    InstallStep{"impacts", &InstallImpactEffects},
    InstallStep{"surfaces", &InstallSurfaces},
    InstallStep{"gathering", &InstallGathering},
    InstallStep{"building", &InstallBuilding},
    InstallStep{"guidance", &InstallGuidance},
    InstallStep{"scenes", &InstallScenes},
};
// clang-format on

}  // namespace

// The span views a constant array with static storage, so it stays valid for the whole run of the
// program.
std::span<const InstallStep> InstallSteps() {
    return kSteps;
}

}  // namespace cw
