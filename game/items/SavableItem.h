#pragma once
// One stack of one item kind in play: its definition, a count and its own copies of the
// kind's property values (so that every axe wears down on its own). Items are shared by
// reference (SavableItemPtr): moving an item between holders moves the same object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "game/core/Message.h"
#include "game/items/ItemData.h"
#include "game/items/ItemPropertyValue.h"

namespace cw {

class ItemDatabase;

class SavableItem {
public:
    /// The error logged by property look-ups on an item that is not bound to its definition.
    static constexpr std::string_view kNotInitializedError =
        "[SavableItem] - This SavableItem is not initialized, probably it was loaded and not initialized! "
        "(call OnLoad() after loading / deserializing).";
    /// The start of the error logged when a description names a missing property (the item's name follows).
    static constexpr std::string_view kDescriptionError =
        "[SavableItem] - You tried to access a property through the item description, but the property "
        "doesn't exist. The item name is: ";
    static constexpr std::string_view kNullDatabaseError =
        "[SavableItem] - This item couldn't be initialized and will not function properly. The item "
        "database provided is null!";
    /// {0} is the stored definition's name.
    static constexpr std::string_view kNotInDatabaseError =
        "[SavableItem] - This item couldn't be initialized and will not function properly. No item with "
        "the name {0} was found in the database!";

    /// An item of `data` with `currentInStack` clamped into [1, stack size] and clones of
    /// `customPropertyValues` (when given) or else of the definition's values.
    SavableItem(ItemDataPtr data, int32_t currentInStack,
                const PropertyValueList* customPropertyValues = nullptr);
    ~SavableItem();
    SavableItem(const SavableItem&) = delete;
    SavableItem& operator=(const SavableItem&) = delete;

    /// A saved copy of an item that is not yet bound to the database: property look-ups
    /// refuse to work until OnLoad binds it. `storedDefinition` is the copy that was saved.
    static std::shared_ptr<SavableItem> FromSavedCopy(ItemDataPtr storedDefinition, int32_t currentInStack,
                                                      PropertyValueList propertyValues);

    /// Sent when one of the item's own property values changed, with that value.
    Message<ItemProperty::Value> PropertyChanged;
    /// Sent whenever the count is set (also to the same number).
    Message<> StackChanged;

    /// True once bound to its definition.
    bool Initialized() const { return m_Initialized; }
    /// The definition.
    const ItemDataPtr& ItemData() const { return m_ItemData; }
    /// The definition's id (0 without a definition).
    int32_t Id() const;
    /// The definition's name (empty without a definition).
    const std::string& Name() const;
    int32_t CurrentInStack() const { return m_CurrentInStack; }
    /// Stores `count` unchanged (no clamping) and always sends StackChanged.
    void SetCurrentInStack(int32_t count);
    const PropertyValueList& CurrentPropertyValues() const { return m_CurrentPropertyValues; }

    /// True when the item has a property named exactly `name`.
    bool HasProperty(std::string_view name) const;
    /// The first own property value named exactly `name`, or null.
    ItemProperty::Value* GetPropertyValue(std::string_view name) const;
    /// Like GetPropertyValue; `value` is emptied first.
    bool FindPropertyValue(std::string_view name, ItemProperty::Value*& value) const;
    /// Description line `index` with {0}, {1}, ... replaced by the property values' texts;
    /// empty for an index out of range or (logged) a placeholder without a value.
    std::string GetDescription(int index) const;
    /// Clones of `values`, in the same order.
    static PropertyValueList CloneProperties(const PropertyValueList& values);
    /// Re-binds an item made from a saved copy to the definition with the same id in `database`.
    void OnLoad(const ItemDatabase* database);

private:
    struct Unbound {};
    SavableItem(Unbound, ItemDataPtr storedDefinition, int32_t currentInStack, PropertyValueList values);

    void ListenToProperties();
    void StopListeningToProperties();
    void On_PropertyChanged(const ItemProperty::Value& value);
    /// Shared refusal of the look-ups on an unbound item.
    bool CheckInitialized() const;

    bool m_Initialized = false;
    bool m_Listening = false;
    ItemDataPtr m_ItemData;
    int32_t m_CurrentInStack = 0;
    PropertyValueList m_CurrentPropertyValues;
};

/// Shared reference to an item in play; empty means none.
using SavableItemPtr = std::shared_ptr<SavableItem>;

}  // namespace cw
