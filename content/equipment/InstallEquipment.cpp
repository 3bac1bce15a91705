/*
 * Loads the item models once, registers the projectile and firearm templates, and queues a level
 * part that builds the first-person view for each player root in a scene. A model file with errors
 * ends the step before anything is registered.
 */
#include "content/equipment/InstallEquipment.h"

#include <memory>

#include "content/InstallGame.h"
#include "content/InstallSteps.h"
#include "content/equipment/AimCommand.h"
#include "content/equipment/FirearmTemplates.h"
#include "content/equipment/HeldObjects.h"
#include "content/equipment/ShaftTemplates.h"
#include "content/items/ItemModels.h"
#include "engine/core/Log.h"
#include "engine/input/SnapshotRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/PlayerEventHandler.h"
#include "game/items/SavableItem.h"

namespace cw {

std::string EquippedSnapshot() {
    const PlayerEventHandler* player = GameController::LocalPlayer();
    const SavableItemPtr item = player ? player->EquippedItem.Get() : nullptr;
    // Having no player and having empty hands give the same empty text; a name is quoted so that
    // it stays valid in the snapshot.
    return item ? SnapshotRegistry::Quote(item->Name()) : std::string();
}

void InstallEquipment(InstallContext& context) {
    CatalogueReport report;
    auto models = std::make_shared<ItemModels>(LoadItemModels(ShippedItemModelsPath(), report));
    if (report.HasErrors()) return context.game.AddError(report.ToText());
    RegisterShaftTemplates(context.engine, models);
    RegisterFirearmTemplates(context.engine);
    // The callback holds its own share of the models, because it runs after this function has
    // returned.
    context.levelParts.push_back([models](Scene& scene) {
        const std::vector<SceneObject*> roots = scene.Roots();  // building adds roots
        for (SceneObject* root : roots)
            if (root->CompareTag("Player") && root->GetComponent<PlayerEventHandler>())
                BuildFirstPersonView(*root, *models);
    });
    context.game.AddSnapshotField("equipped", EquippedSnapshot);
    AddAimCommand(context.game.Commands());
}

}  // namespace cw
