#include "content/src/Content.h"

#include "engine/scene/Engine.h"

namespace cw {

void RegisterContent(Engine& engine) {
    engine.RegisterScene(kGameSceneName, [](Scene&) {});
}

}  // namespace cw
