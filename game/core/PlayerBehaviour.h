#pragma once
// Base of the player's components: a cached route to the player hub on the same object or
// the nearest ancestor.

#include "engine/scene/Handle.h"
#include "game/core/EntityBehaviour.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

class PlayerBehaviour : public EntityBehaviour {
public:
    /// The player hub on this object or the nearest ancestor, or null.
    PlayerEventHandler* Player();

private:
    Handle<PlayerEventHandler> m_Player;
};

}  // namespace cw
