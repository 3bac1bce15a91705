/*
 * Keeps one save route in the current engine's service state. Provide overwrites the route, so the
 * latest caller wins, and Find reads it back; without an engine the first does nothing and the
 * second gives null.
 */
#include "game/stations/StationSave.h"

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Services.h"

namespace cw {

namespace {
/// The engine's registered save; the handle tells whether its owner still lives.
struct StationSaveRoute {
    Handle<Component> owner;
    StationSave* save = nullptr;
};
}  // namespace

void StationSave::Provide(Component& owner, StationSave& save) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return;
    StationSaveRoute& route = engine->GetServices().State<StationSaveRoute>();
    route.owner = Handle<Component>(&owner);
    route.save = &save;
}

StationSave* StationSave::Find() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    const StationSaveRoute& route = engine->GetServices().State<StationSaveRoute>();
    // The raw pointer cannot show that its object is gone, so the owner's handle decides.
    return route.owner ? route.save : nullptr;
}

}  // namespace cw
