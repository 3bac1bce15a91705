#pragma once
// The search box over the recipe list: while selected it takes the text typed each frame
// (backspace removes the last character, Return ends the editing) and narrows the list
// live; the list matches any letter case. An empty box shows its placeholder.

#include <string>
#include <string_view>

#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/crafting/CraftingList.h"

namespace cw {

class RecipeSearchField : public Selectable {
public:
    /// The text searched for.
    const std::string& Query() const { return m_Query; }
    /// Replaces the text and filters the list by it.
    void SetQuery(std::string query);
    /// Applies typed text: characters are appended, '\b' removes the last character, '\n'
    /// and '\r' end the editing (the box gives up the selection).
    void Type(std::string_view typed);

    void Update() override;

    // Configured.
    Handle<CraftingList> m_CraftingList;
    Handle<Text> m_Text;
    std::string m_Placeholder = "Search...";
    Color m_TextColor = Color::White();
    Color m_PlaceholderColor{1, 1, 1, 0.45f};

private:
    void ShowQuery();

    std::string m_Query;
};

}  // namespace cw
