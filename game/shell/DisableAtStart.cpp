/*
 * Deactivates the listed objects on the first enable; later enables change nothing.
 */
#include "game/shell/DisableAtStart.h"

namespace cw {

void DisableAtStart::OnEnable() {
    if (m_Done) return;
    m_Done = true;
    for (const Handle<SceneObject>& object : m_Objects)
        if (SceneObject* o = object.Get()) o->SetActive(false);
}

}  // namespace cw
