/*
 * Gives fact values their text forms and compares them by these.
 */
#include "game/ai/StateValue.h"

#include "engine/core/NumberText.h"

namespace cw {

std::string StateValue::Text() const {
    // The case numbers follow the order of the variant's alternatives and must change with it.
    switch (m_Value.index()) {
        case 0:
            return std::get<bool>(m_Value) ? "True" : "False";
        case 1:
            return std::to_string(std::get<int>(m_Value));
        case 2:
            return FormatFloat(std::get<float>(m_Value));
        default:
            return std::get<std::string>(m_Value);
    }
}

bool SameText(const StateValue& a, const StateValue& b) {
    if (a.IsBool() && b.IsBool()) return std::get<bool>(a.m_Value) == std::get<bool>(b.m_Value);
    // So the int 1 equals the text "1", but not true, whose text is "True".
    return a.Text() == b.Text();
}

}  // namespace cw
