#pragma once
// Moves another panel aside while this object shows (the inventory window steps right to
// make room for the crafting panel) and puts it back when it hides.

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"

namespace cw {

class PanelShift : public Component {
public:
    Handle<RectTransform> m_Panel;
    Vector2 m_Offset;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_Shifted = false;
};

}  // namespace cw
