#include "game/stations/StationSave.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Services.h"

namespace cw {

StationSave* StationSave::Find() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->GetServices().Find<StationSave>() : nullptr;
}

}  // namespace cw
