#include "game/core/PlayerBehaviour.h"

#include "engine/scene/SceneObject.h"

namespace cw {

PlayerEventHandler* PlayerBehaviour::Player() {
    if (!m_Player) {
        m_Player = GameObject().GetComponent<PlayerEventHandler>();
        if (!m_Player) m_Player = GameObject().GetComponentInParent<PlayerEventHandler>();
    }
    return m_Player.Get();
}

}  // namespace cw
