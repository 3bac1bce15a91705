/*
 * Gives the engine the item pickup templates and the functions that build the game and menu
 * scenes.
 */
#include "content/src/Content.h"

#include "content/src/ItemPickupTemplates.h"
#include "content/src/Level.h"
#include "content/src/Menu.h"
#include "engine/scene/Engine.h"

namespace cw {

void RegisterContent(Engine& engine, const std::shared_ptr<ItemDatabase>& items) {
    if (items) RegisterItemPickupTemplates(engine, *items);
    // The lambda keeps its own shared pointer, so the database outlives this call.
    engine.RegisterScene(kGameSceneName, [items](Scene& scene) { BuildLevelGround(scene, {}, items); });
    engine.RegisterScene(kMenuSceneName, [](Scene& scene) { BuildMenu(scene); });
}

}  // namespace cw
