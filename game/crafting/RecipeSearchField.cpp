/*
 * Edits the search text from the frame's typed characters and passes each new query to the
 * crafting list. Update feeds Type while the field is selected, and Type calls SetQuery, which
 * stores, shows and forwards the text.
 */
#include "game/crafting/RecipeSearchField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace cw {

namespace {
// Removes the last UTF-8 character (its continuation bytes with it).
void PopCharacter(std::string& text) {
    while (!text.empty()) {
        // Continuation bytes have the form 10xxxxxx, so popping goes on until another kind of byte
        // is gone: for "é" (C3 A9), A9 goes first, then C3 ends the loop.
        const unsigned char last = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((last & 0xC0) != 0x80) return;
    }
}
}  // namespace

void RecipeSearchField::SetQuery(std::string query) {
    m_Query = std::move(query);
    ShowQuery();
    if (CraftingList* list = m_CraftingList.Get()) list->SetSearchQuery(m_Query);
}

void RecipeSearchField::Type(std::string_view typed) {
    // Edited as a copy, so the list gets at most one new query per call, however many characters
    // came in.
    std::string query = m_Query;
    bool done = false;
    for (const char c : typed) {
        // Input is applied in order: "ax", a backspace and "e" give "ae". The unsigned cast below
        // lets UTF-8 bytes from 0x80 up through where char is signed.
        if (c == '\b')
            PopCharacter(query);
        else if (c == '\n' || c == '\r')
            done = true;
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            query.push_back(c);
    }
    if (query != m_Query) SetQuery(std::move(query));
    // Leaving the field comes last, after the final query has reached the list.
    if (done)
        if (EventSystem* events = EventSystem::Current(); events && IsSelected())
            events->SetSelectedGameObject(nullptr);
}

void RecipeSearchField::Update() {
    if (!IsSelected()) return;
    const std::string& typed = Input::InputString();
    if (!typed.empty()) Type(typed);
}

void RecipeSearchField::ShowQuery() {
    Text* text = m_Text.Get();
    if (!text) return;
    text->SetText(m_Query.empty() ? m_Placeholder : m_Query);
    text->SetColor(m_Query.empty() ? m_PlaceholderColor : m_TextColor);
}

}  // namespace cw
