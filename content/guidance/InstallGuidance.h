#pragma once
// The install step of the newcomer's guidance: reads content/data/guidance.json (errors stop
// the game) and adds the level part (the hint line above the hotbar, the first goals in the
// top right corner) and the snapshot fields "hints" and "goals".

#include <memory>

#include "engine/scene/Scene.h"
#include "game/guidance/GuidanceData.h"

namespace cw {

struct InstallContext;
class SceneObject;

/// The guidance's interface over the level, showing `data`.
SceneObject& BuildGuidance(Scene& scene, std::shared_ptr<const GuidanceData> data);
void InstallGuidance(InstallContext& context);

}  // namespace cw
