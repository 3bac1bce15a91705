#pragma once
// The recipe window: a Window that starts open, tells the log when it opens ("open") and
// closes ("closing"), and on a gradual close only locks its canvas group after 0.5 s (it
// plays no "Hide").

#include "game/crafting/Window.h"

namespace cw {

class reciptwindow : public gui::Window {
public:
    using OpenTrigger = gui::Window::OpenTrigger;

    void Open() override;
    void Close(bool instant) override;

    void Start() override;
};

}  // namespace cw
