#include "game/core/EntityBehaviour.h"

#include "engine/scene/SceneObject.h"

namespace cw {

EntityEventHandler* EntityBehaviour::Entity() {
    // The search up the parents starts at this object itself.
    if (!m_Entity) m_Entity = GameObject().GetComponentInParent<EntityEventHandler>();
    return m_Entity.Get();
}

}  // namespace cw
