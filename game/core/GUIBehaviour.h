#pragma once
// Base of interface components: a cached route to the nearest interface controller on the
// object or its ancestors, and through it to the player hub.
//
// GUIController belongs to the interface layer, above this one, so the accessors are
// templates whose type defaults to it: they are compiled where the caller knows it. The
// controller must offer `PlayerEventHandler* Player()`.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameTypes.h"
#include "game/core/PlayerEventHandler.h"

namespace cw {

class GUIBehaviour : public Component {
public:
    /// The nearest interface controller on this object or its ancestors, or null.
    template <class Controller_ = cw::GUIController>
    Controller_* Controller() {
        if (auto* cached = dynamic_cast<Controller_*>(m_Controller.Get())) return cached;
        Controller_* found = GameObject().template GetComponentInParent<Controller_>();
        m_Controller = Handle<Component>(found);
        return found;
    }
    /// The controller's player hub; null when there is no controller.
    template <class Controller_ = cw::GUIController>
    PlayerEventHandler* Player() {
        Controller_* controller = Controller<Controller_>();
        return controller ? controller->Player() : nullptr;
    }

private:
    Handle<Component> m_Controller;  // a GUIController
};

}  // namespace cw
