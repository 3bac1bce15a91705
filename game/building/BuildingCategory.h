#pragma once
// One entry of the building menu's ring: a selectable that shows or hides the entries of its
// pieces and tells its menu when it is pressed. The category with index 0 never shows pieces.

#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"

namespace cw {

class BuildingMenu;
class BuildingPiece;
class SceneObject;

class BuildingCategory : public Selectable {
public:
    // Configured.
    Handle<cw::BuildingMenu> BuildingMenu;  // the owning menu
    int CategoryIndex = 0;
    std::string m_CategoryName;
    Handle<SceneObject> m_PiecesParent;
    /// The pieces its entries stand for, in their order (the wheel steps through them).
    std::vector<Handle<BuildingPiece>> m_Pieces;

    const std::string& CategoryName() const { return m_CategoryName; }

    /// Activates or deactivates the pieces' parent when there is one.
    void ShowPieces(bool show);

    void OnPointerDown(const PointerEventData& eventData) override;
};

}  // namespace cw
