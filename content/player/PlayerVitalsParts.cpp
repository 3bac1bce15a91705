#include "content/player/PlayerVitalsParts.h"

#include "engine/scene/SceneObject.h"
#include "game/player/vitals/PlayerStats.h"
#include "game/player/vitals/PlayerVitals.h"

namespace cw {

void AddPlayerVitals(SceneObject& player) {
    player.AddComponent<PlayerVitals>();
    player.AddComponent<PlayerStats>();
}

}  // namespace cw
