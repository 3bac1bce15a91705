/*
 * Looks facts up by linear search and changes them in two ways: Add refuses a key already present,
 * while the override functions replace its value.
 */
#include "game/ai/StateData.h"

#include "engine/core/Log.h"

namespace cw {

bool StateData::Add(std::string key, StateValue value) {
    // Must come before the move below, which leaves key unusable for the search and the message.
    if (Find(key)) {
        Log::Error(std::string(kDuplicateKeyError) + key);
        return false;
    }
    m_Dictionary.emplace_back(std::move(key), std::move(value));
    return true;
}

const StateValue* StateData::Find(std::string_view key) const {
    for (const Pair& pair : m_Dictionary)
        if (pair.first == key) return &pair.second;
    return nullptr;
}

void StateData::OverrideValue(std::string_view key, const StateValue& value, StateData& data) {
    for (Pair& pair : data.m_Dictionary)
        if (pair.first == key) {
            // Replacing in place keeps the fact's position, and so the order the planner walks.
            pair.second = value;
            return;
        }
    data.m_Dictionary.emplace_back(std::string(key), value);
}

void StateData::OverrideValues(const StateData& overrider, StateData& data) {
    for (const Pair& pair : overrider.m_Dictionary) OverrideValue(pair, data);
}

}  // namespace cw
