#pragma once
// Base of a creature's components: a cached route to the creature hub on the object or
// its ancestors.

#include "engine/scene/Handle.h"
#include "game/core/AIEventHandler.h"
#include "game/core/EntityBehaviour.h"

namespace cw {

class AIBehaviour : public EntityBehaviour {
public:
    /// The creature hub on this object or the nearest ancestor, or null.
    AIEventHandler* AI();

private:
    Handle<AIEventHandler> m_AI;
};

}  // namespace cw
