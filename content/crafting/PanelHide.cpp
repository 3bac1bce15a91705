/*
 * Switches off every listed panel that still exists and is itself active.
 */
#include "content/crafting/PanelHide.h"

namespace cw {

void PanelHide::HidePanels() {
    for (const Handle<SceneObject>& panel : m_Panels)
        if (SceneObject* object = panel.Get(); object && object->ActiveSelf()) object->SetActive(false);
}

}  // namespace cw
