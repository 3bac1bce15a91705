/*
 * Makes an independent copy of an item definition, field by field, because the class forbids plain
 * copying; a field added to the class must be added here too.
 */
#include "game/items/ItemData.h"

namespace cw {

std::shared_ptr<ItemData> ItemData::Copy() const {
    auto copy = std::make_shared<ItemData>();
    copy->m_Name = m_Name;
    copy->m_DisplayName = m_DisplayName;
    copy->m_Id = m_Id;
    copy->m_Category = m_Category;
    copy->m_Icon = m_Icon;
    copy->m_WorldObject = m_WorldObject;
    copy->m_Descriptions = m_Descriptions;
    copy->m_StackSize = m_StackSize;
    copy->m_PropertyValues.reserve(m_PropertyValues.size());
    // Empty entries are dropped, so the copy's list can be shorter.
    for (const auto& value : m_PropertyValues)
        if (value) copy->m_PropertyValues.push_back(value->GetClone());
    copy->m_IsBuildable = m_IsBuildable;
    copy->m_IsCraftable = m_IsCraftable;
    copy->m_Recipe = m_Recipe;
    return copy;
}

}  // namespace cw
