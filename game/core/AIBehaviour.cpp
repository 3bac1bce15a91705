/*
 * Finds the hub on demand; an empty handle is searched for again.
 */
#include "game/core/AIBehaviour.h"

#include "engine/scene/SceneObject.h"

namespace cw {

AIEventHandler* AIBehaviour::AI() {
    if (!m_AI) m_AI = GameObject().GetComponentInParent<AIEventHandler>();
    return m_AI.Get();
}

}  // namespace cw
