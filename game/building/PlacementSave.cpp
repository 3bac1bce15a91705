/*
 * Finds the scene save among the current engine's services, or gives null without an engine.
 */
#include "game/building/PlacementSave.h"

#include "engine/scene/Engine.h"

namespace cw {

PlacementSave* PlacementSave::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetServices().Find<PlacementSave>() : nullptr;
}

}  // namespace cw
