/*
 * Builds debug text from world states, with the listing of all pairs made by calling the
 * single-element lookup once per pair.
 */
#include "game/ai/Extensions.h"

#include "engine/core/Log.h"
#include "game/ai/StateData.h"

namespace cw {

std::optional<std::string> Extensions::GetDisplayInfoForElement(const StateData& state,
                                                                std::string_view key) {
    const StateValue* value = state.Find(key);
    if (!value) {
        Log::Error("Could not print element with key " + std::string(key));
        return std::nullopt;
    }
    return "Key: " + std::string(key) + " -  Value: " + value->Text();
}

std::string Extensions::GetDisplayInfoForAll(const StateData& state, std::string_view separator) {
    std::string text;
    for (const StateData::Pair& pair : state.Pairs()) {
        text += separator;
        // The key comes from the state's own pairs, so the lookup finds it and the optional holds
        // a value.
        text += *GetDisplayInfoForElement(state, pair.first);
    }
    return text;
}

}  // namespace cw
