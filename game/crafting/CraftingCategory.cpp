/*
 * Looks category names up in the tab's configured list, letter case included, and lets the base
 * class handle a press before listeners hear of it.
 */
#include "game/crafting/CraftingCategory.h"

#include <algorithm>

namespace cw {

bool CraftingCategory::HasCategory(std::string_view name) const {
    return std::find(m_CorrespondingCategories.begin(), m_CorrespondingCategories.end(), name) !=
           m_CorrespondingCategories.end();
}

void CraftingCategory::OnPointerDown(const PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    Selected.Send(*this);
}

}  // namespace cw
