#pragma once
// Keeps other panels hidden while this object shows (the item inspector would be pushed off the
// screen by the inventory window making room for the crafting panel): one that opens meanwhile is hidden
// again before the frame is drawn. They stay hidden when this object hides, until their own owners show them
// again.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class PanelHide : public Component {
public:
    std::vector<Handle<SceneObject>> m_Panels;

    void OnEnable() override { HidePanels(); }
    void LateUpdate() override { HidePanels(); }

private:
    void HidePanels();
};

}  // namespace cw
