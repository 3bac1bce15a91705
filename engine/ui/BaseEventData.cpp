/*
 * Asks the sender for its selection at call time; the event stores none.
 */
#include "engine/ui/BaseEventData.h"

#include "engine/ui/EventSystem.h"

namespace cw {

SceneObject* BaseEventData::SelectedObject() const {
    return System ? System->CurrentSelectedGameObject() : nullptr;
}

}  // namespace cw
