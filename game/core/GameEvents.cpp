/*
 * Both lookups end in the engine's services, so senders and listeners on one engine share a feed.
 */
#include "game/core/GameEvents.h"

#include "engine/scene/Engine.h"

namespace cw {

GameEvents& GameEvents::Of(Engine& engine) {
    return engine.GetServices().State<GameEvents>();
}

GameEvents* GameEvents::Current() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? &Of(*engine) : nullptr;
}

}  // namespace cw
