#include "game/core/EntityBehaviour.h"

#include "engine/scene/SceneObject.h"

namespace cw {

EntityEventHandler* EntityBehaviour::Entity() {
    if (!m_Entity) {
        m_Entity = GameObject().GetComponent<EntityEventHandler>();
        if (!m_Entity) m_Entity = GameObject().GetComponentInParent<EntityEventHandler>();
    }
    return m_Entity.Get();
}

}  // namespace cw
