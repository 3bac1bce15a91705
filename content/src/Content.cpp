#include "content/src/Content.h"

#include "content/src/Level.h"
#include "content/src/Menu.h"
#include "engine/scene/Engine.h"

namespace cw {

void RegisterContent(Engine& engine) {
    engine.RegisterScene(kGameSceneName, [](Scene& scene) { BuildLevelGround(scene); });
    engine.RegisterScene(kMenuSceneName, [](Scene& scene) { BuildMenu(scene); });
}

}  // namespace cw
