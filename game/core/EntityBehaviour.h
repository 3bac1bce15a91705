#pragma once
// Base of components that belong to a living thing: a cached route to the entity hub on
// the same object or the nearest ancestor. The cache is checked for liveness on every use.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/core/EntityEventHandler.h"

namespace cw {

class EntityBehaviour : public Component {
public:
    /// The entity hub on this object or the nearest ancestor, or null.
    EntityEventHandler* Entity();

private:
    Handle<EntityEventHandler> m_Entity;
};

}  // namespace cw
