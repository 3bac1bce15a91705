#pragma once
// Display helpers for world states (debug views).

#include <optional>
#include <string>
#include <string_view>

namespace cw {

class StateData;

struct Extensions {
    /// "Key: K -  Value: V"; for a missing key an error in the log and nothing.
    static std::optional<std::string> GetDisplayInfoForElement(const StateData& state, std::string_view key);
    /// For every pair in order, `separator` followed by that pair's element text.
    static std::string GetDisplayInfoForAll(const StateData& state, std::string_view separator);
};

}  // namespace cw
