#pragma once
// A scrolling viewport: the mouse wheel over it moves its content up and down within the
// content's height (the content's top sits at anchored y 0 when scrolled to the top). A
// content laid out by a SlotGrid is as tall as the grid of its shown children.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace cw {

class ScrollArea : public Component {
public:
    /// Canvas units per wheel step.
    float m_StepSize = 40;
    Handle<RectTransform> m_Content;
    /// Height of the content when it has no grid.
    float m_ContentHeight = 0;

    void Update() override;
};

}  // namespace cw
