/*
 * Formats one material line and decides whether it counts as missing, which drives the colour, the
 * highlight and IsMissing.
 */
#include "game/crafting/RequiredItemRow.h"

#include "engine/core/NumberText.h"

namespace cw {

namespace {
void Show(const Handle<Text>& text, std::string value) {
    if (Text* t = text.Get()) t->SetText(std::move(value));
}
}  // namespace

void RequiredItemRow::Set(int32_t amount, const std::string& type, int32_t total, int32_t have) {
    if (type.empty()) {
        for (const Handle<Text>* text : {&m_Amount, &m_Type, &m_Total, &m_Have}) Show(*text, {});
        m_Missing = false;
    } else {
        Show(m_Amount, FormatInt(amount));
        Show(m_Type, type);
        Show(m_Total, FormatInt(total));
        Show(m_Have, FormatInt(have));
        // Reaching the total exactly is enough: 3 of 3 is not missing, 2 of 3 is.
        m_Missing = have < total;
        if (Text* text = m_Have.Get()) text->SetColor(m_Missing ? m_DontHaveEnoughColor : m_HaveEnoughColor);
    }
    // Shared by both branches, so clearing a row also hides its highlight.
    if (SceneObject* highlight = m_MissingHighlight.Get()) highlight->SetActive(m_Missing);
}

}  // namespace cw
