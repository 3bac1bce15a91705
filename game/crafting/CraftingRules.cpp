/*
 * Answers questions about items, recipes and text without changing any of them; the queue and the
 * recipe window call in here, and no state is kept between calls.
 */
#include "game/crafting/CraftingRules.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/FormatText.h"
#include "game/items/ItemContainer.h"

namespace cw {

namespace {
char Lower(char c) {
    // Only A to Z change; the bytes of multi-byte UTF-8 characters pass through and so must match
    // exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

const std::string& ShownName(const ItemData& item) {
    return item.DisplayName().empty() ? item.Name() : item.DisplayName();
}

std::string ShownDescription(const ItemData& item) {
    if (item.Descriptions().empty()) return ShownName(item);
    std::vector<std::string> texts;
    texts.reserve(item.PropertyValues().size());
    // A null value still adds an empty text, so the values after it keep the positions their
    // placeholders refer to.
    for (const auto& value : item.PropertyValues())
        texts.push_back(value ? value->ToString() : std::string());
    std::string out;
    if (!TryFormatText(item.Descriptions().front(), texts, out)) return ShownName(item);
    return out;
}

bool HasMaterialsFor(const ItemData& item, int32_t amount, const ItemContainer& inventory) {
    if (!item.Recipe() || amount < 1) return false;
    for (const RequiredItem& required : item.Recipe()->RequiredItems()) {
        // Widened before multiplying: 3 per unit for 1,000,000,000 units is 3,000,000,000, past
        // the int32_t maximum.
        const int64_t needed = static_cast<int64_t>(required.Amount()) * amount;
        if (needed > inventory.GetItemCount(required.Name())) return false;
    }
    return true;
}

int32_t AffordableUnits(const ItemData& item, const ItemContainer& inventory) {
    if (!item.Recipe()) return 0;
    int32_t units = std::numeric_limits<int32_t>::max();
    for (const RequiredItem& required : item.Recipe()->RequiredItems()) {
        // Skipping these also avoids a division by zero. The scarcest material decides: 7 Wood at
        // 2 each and 5 Rope at 5 each give min(3, 1) = 1.
        if (required.Amount() <= 0) continue;
        units = std::min(units, inventory.GetItemCount(required.Name()) / required.Amount());
    }
    return units;
}

bool ContainsIgnoringCase(std::string_view text, std::string_view query) {
    if (query.empty()) return true;
    if (query.size() > text.size()) return false;
    // Tries each start at which the query still fits: "AXE" in "Iron Axe" matches at 5, the last
    // one possible.
    for (size_t start = 0; start + query.size() <= text.size(); ++start) {
        size_t i = 0;
        while (i < query.size() && Lower(text[start + i]) == Lower(query[i])) ++i;
        if (i == query.size()) return true;
    }
    return false;
}

}  // namespace cw
