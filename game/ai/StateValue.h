#pragma once
// One fact's value. The creature AI uses booleans throughout, but a fact may hold any value
// with a text form, and two values are the same for planning when their texts are ("True"
// and a text "True" match). Booleans compare without building texts.

#include <string>
#include <variant>

namespace cw {

class StateValue {
public:
    StateValue(bool value) : m_Value(value) {}
    StateValue(int value) : m_Value(value) {}
    StateValue(float value) : m_Value(value) {}
    StateValue(std::string value) : m_Value(std::move(value)) {}
    StateValue(const char* value) : m_Value(std::string(value)) {}

    /// "True"/"False" for booleans, invariant numbers, a text as it is.
    std::string Text() const;
    /// True when the value is a boolean.
    bool IsBool() const { return std::holds_alternative<bool>(m_Value); }
    /// The boolean, or false for another kind.
    bool AsBool() const { return IsBool() && std::get<bool>(m_Value); }

    /// Equal text forms.
    friend bool SameText(const StateValue& a, const StateValue& b);

private:
    std::variant<bool, int, float, std::string> m_Value;
};

}  // namespace cw
