#pragma once
// The crafting menu's tabs: the CraftingCategory children, the selected one (with a
// highlight drawn behind it and its name shown).

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Value.h"
#include "game/crafting/CraftingCategory.h"

namespace cw {

class CraftingMenu : public Component {
public:
    static constexpr std::string_view kNoCategoriesWarning =
        "No categories were found as children, this menu is useless!";

    /// The selected tab (empty at first).
    Value<Handle<CraftingCategory>> SelectedCategory{Handle<CraftingCategory>()};

    /// The tabs found among the children.
    const std::vector<Handle<CraftingCategory>>& Categories() const { return m_Categories; }
    /// The highlight clone (null before the menu started or without a template).
    SceneObject* SpawnedBackground() const { return m_SpawnedBackground.Get(); }

    void On_CategorySelected(const CraftingCategory& category);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Configured.
    Handle<CraftingCategory> m_FirstSelected;
    std::string m_SelectionHighlight;  // the template of the highlight (none: no highlight)
    Handle<Text> m_CategoryName;

private:
    std::vector<Handle<CraftingCategory>> m_Categories;
    Handle<SceneObject> m_SpawnedBackground;
};

}  // namespace cw
