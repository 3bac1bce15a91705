#pragma once
// Base of every object the player can use by looking at it: stations, loot, pickups,
// lamps, doors, sleeping bags. The view ray reports start, update and end of being looked
// at; the interact control calls OnInteract. All do nothing unless a kind overrides them.

#include "engine/scene/Component.h"

namespace cw {

class PlayerEventHandler;

class InteractableObject : public Component {
public:
    virtual void OnRaycastStart(PlayerEventHandler& player) {}
    virtual void OnRaycastUpdate(PlayerEventHandler& player) {}
    virtual void OnRaycastEnd(PlayerEventHandler& player) {}
    virtual void OnInteract(PlayerEventHandler& player) {}
};

}  // namespace cw
