#pragma once
// The install step of the newcomer's guidance: reads content/data/guidance.json (errors stop
// the game) and adds the level part (the hint line above the hotbar, the first goals in the
// top right corner; on a phone where no on-screen control is, with the hints' touch texts) and the snapshot
// fields "hints" and "goals".

#include <memory>

#include "content/player/PlayerVitalsParts.h"
#include "engine/scene/Scene.h"
#include "game/guidance/GuidanceData.h"

namespace cw {

struct InstallContext;
class SceneObject;

/// The guidance's interface over the level, showing `data`, arranged for a desk or a phone.
SceneObject& BuildGuidance(Scene& scene, std::shared_ptr<const GuidanceData> data,
                           HudLayout layout = HudLayout::Desktop);
void InstallGuidance(InstallContext& context);

}  // namespace cw
