#pragma once
// A gathering tool: a melee weapon whose hit also works the mineable object it struck when
// the tool's purposes include the one the object needs (an axe fells trees, a pickaxe breaks
// rocks). Any other hit is an ordinary melee hit.

#include <vector>

#include "game/equipment/FPMelee.h"
#include "game/gathering/ToolPurpose.h"

namespace cw {

class FPTool : public FPMelee {
public:
    using ToolPurpose = cw::ToolPurpose;

    std::vector<ToolPurpose> m_ToolPurposes;
    /// Factor on the amount of loot each hit gives.
    float m_Efficiency = 0.5f;

    /// The melee hit, then the mineable object under the view ray worked with this tool.
    void On_Hit() override;
};

}  // namespace cw
