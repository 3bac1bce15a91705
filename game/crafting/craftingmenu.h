#pragma once
// The crafting screen's frame: a Window variant that, when the inventory opens, shows the
// inventory and character panels (the crafting panel is opened by its own control), and
// when it closes hides the character and crafting panels. Its Close only marks it closed.

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/crafting/Window.h"

namespace cw {

class craftingmenu : public gui::Window {
public:
    using OpenTrigger = gui::Window::OpenTrigger;

    void Open() override;
    void Close(bool instant) override;

    void Start() override;

    // Configured.
    Handle<SceneObject> charactergm;
    Handle<SceneObject> craftingm;
    Handle<SceneObject> inventorygm;

protected:
    void OnChanged_State() override;
};

}  // namespace cw
