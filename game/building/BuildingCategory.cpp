/*
 * Connects a press on a ring entry to the owning menu, whose SelectCategory then calls back
 * ShowPieces on the old and new entries.
 */
#include "game/building/BuildingCategory.h"

#include "engine/scene/SceneObject.h"
#include "game/building/BuildingMenu.h"

namespace cw {

void BuildingCategory::ShowPieces(bool show) {
    if (SceneObject* parent = m_PiecesParent.Get()) parent->SetActive(show);
}

void BuildingCategory::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (cw::BuildingMenu* menu = BuildingMenu.Get()) menu->SelectCategory(*this);
}

}  // namespace cw
