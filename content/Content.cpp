/*
 * Registers the pickup templates if there is a database, then both scenes; the game scene's
 * builder shares ownership of the items, keeping them alive until it runs.
 */
#include "content/Content.h"

#include "content/items/ItemPickupTemplates.h"
#include "content/level/Level.h"
#include "content/ui/Menu.h"
#include "engine/scene/Engine.h"

namespace cw {

void RegisterContent(Engine& engine, const std::shared_ptr<ItemDatabase>& items) {
    if (items) RegisterItemPickupTemplates(engine, *items);
    engine.RegisterScene(kGameSceneName, [items](Scene& scene) { BuildLevelGround(scene, {}, items); });
    engine.RegisterScene(kMenuSceneName, [](Scene& scene) { BuildMenu(scene); });
}

}  // namespace cw
