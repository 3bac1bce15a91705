#pragma once
// A tab of the crafting menu: a selectable that names the item categories it shows and
// tells the menu when it is pressed.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Selectable.h"
#include "game/core/Message.h"

namespace cw {

class CraftingCategory : public Selectable {
public:
    /// Sent with the tab itself when it is pressed, after the normal press handling.
    Message<CraftingCategory> Selected;

    const std::string& DisplayName() const { return m_DisplayName; }
    /// True when `name` is exactly one of the tab's item category names.
    bool HasCategory(std::string_view name) const;

    void OnPointerDown(const PointerEventData& eventData) override;

    // Configured.
    std::string m_DisplayName = "None";
    std::vector<std::string> m_CorrespondingCategories;
};

}  // namespace cw
