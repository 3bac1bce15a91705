#include "game/core/PlayerBehaviour.h"

#include "engine/scene/SceneObject.h"

namespace cw {

PlayerEventHandler* PlayerBehaviour::Player() {
    // The search up the parents starts at this object itself.
    if (!m_Player) m_Player = GameObject().GetComponentInParent<PlayerEventHandler>();
    return m_Player.Get();
}

}  // namespace cw
