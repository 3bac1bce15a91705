#pragma once
// A set of facts: text keys with values, kept in insertion order (the planner walks them in
// that order). Keys compare as exact, case-sensitive text; values by their text forms.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/ai/StateValue.h"

namespace cw {

class StateData {
public:
    using Pair = std::pair<std::string, StateValue>;
    using Dictionary = std::vector<Pair>;

    /// Logged when Add meets a key that is already present.
    static constexpr std::string_view kDuplicateKeyError =
        "[StateData] - An element with the same key already exists: ";

    StateData() = default;
    /// Wraps `dictionary` (its order is kept).
    explicit StateData(Dictionary dictionary) : m_Dictionary(std::move(dictionary)) {}

    /// The facts in insertion order.
    const Dictionary& Pairs() const { return m_Dictionary; }
    size_t Count() const { return m_Dictionary.size(); }
    bool Empty() const { return m_Dictionary.empty(); }

    /// Inserts a fact. A key already present is refused with an error in the log (the set
    /// is built once, so a duplicate is an authoring mistake).
    bool Add(std::string key, StateValue value);
    void Clear() { m_Dictionary.clear(); }
    /// The value under `key`, or null.
    const StateValue* Find(std::string_view key) const;

    /// Sets `key` in `data` to `value`, inserting it at the end when absent.
    static void OverrideValue(std::string_view key, const StateValue& value, StateData& data);
    static void OverrideValue(const Pair& pair, StateData& data) {
        OverrideValue(pair.first, pair.second, data);
    }
    /// OverrideValue for every pair of `overrider`, in its order.
    static void OverrideValues(const StateData& overrider, StateData& data);

private:
    Dictionary m_Dictionary;
};

}  // namespace cw
