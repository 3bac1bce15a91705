#pragma once
// The definition of one item kind. Authored content (the catalogue loader fills the
// m_ fields); at run time definitions are shared read-only through ItemDataPtr, and only
// the database writes Id and Category.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/items/ItemIcon.h"
#include "game/items/ItemPropertyValue.h"
#include "game/items/Recipe.h"

namespace cw {

class ItemData {
public:
    ItemData() = default;
    ItemData(const ItemData&) = delete;
    ItemData& operator=(const ItemData&) = delete;

    /// A deep copy: same fields, property values cloned (as a saved copy of a definition is).
    std::shared_ptr<ItemData> Copy() const;

    const std::string& Name() const { return m_Name; }
    const std::string& DisplayName() const { return m_DisplayName; }
    int32_t Id() const { return m_Id; }
    void SetId(int32_t id) { m_Id = id; }
    const std::string& Category() const { return m_Category; }
    void SetCategory(std::string category) { m_Category = std::move(category); }
    const ItemIcon& Icon() const { return m_Icon; }
    /// Name of the template placed in the world when the item is dropped (empty = none).
    const std::string& WorldObject() const { return m_WorldObject; }
    const std::vector<std::string>& Descriptions() const { return m_Descriptions; }
    int32_t StackSize() const { return m_StackSize; }
    /// The kind's default property values, in order (items clone them).
    const PropertyValueList& PropertyValues() const { return m_PropertyValues; }
    bool IsBuildable() const { return m_IsBuildable; }
    bool IsCraftable() const { return m_IsCraftable; }
    /// The recipe, or empty.
    const RecipePtr& Recipe() const { return m_Recipe; }

    // Authored fields (written by the catalogue loader and by tests).
    std::string m_Name;
    std::string m_DisplayName;
    int32_t m_Id = 0;
    std::string m_Category;
    ItemIcon m_Icon;
    std::string m_WorldObject;
    std::vector<std::string> m_Descriptions;
    int32_t m_StackSize = 1;
    PropertyValueList m_PropertyValues;
    bool m_IsBuildable = false;
    bool m_IsCraftable = false;
    RecipePtr m_Recipe;
};

/// Shared read-only reference to a definition; empty means none.
using ItemDataPtr = std::shared_ptr<const ItemData>;

}  // namespace cw
