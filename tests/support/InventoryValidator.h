#pragma once
// Checks what every inventory operation must keep true, whatever it did: each item instance
// is held in exactly one place (one holder, or the drag in progress), and every stack counts
// from 1 to its kind's stack size. Model tests run it after every step.

#include <map>
#include <string>
#include <vector>

#include "game/items/ItemHolder.h"
#include "game/items/SavableItem.h"

namespace cw::test {

struct InventoryCheck {
    std::vector<std::string> problems;  // empty when everything holds
    std::map<std::string, int> counts;  // items of each kind, by name, held or dragged
};

/// `places` are every holder there is, by a name for the report; `dragged` the item being
/// dragged (or none).
inline InventoryCheck ValidateInventory(const std::map<std::string, std::vector<ItemHolderPtr>>& places,
                                        const SavableItemPtr& dragged = nullptr) {
    InventoryCheck check;
    std::map<const SavableItem*, std::string> seen;
    auto visit = [&](const SavableItemPtr& item, const std::string& where) {
        if (!item) return;
        if (auto [at, fresh] = seen.emplace(item.get(), where); !fresh)
            check.problems.push_back(item->Name() + " is both in " + at->second + " and in " + where);
        const int stack = item->ItemData() ? item->ItemData()->StackSize() : 0;
        if (item->CurrentInStack() < 1 || item->CurrentInStack() > stack)
            check.problems.push_back(where + " holds " + std::to_string(item->CurrentInStack()) + " " +
                                     item->Name() + " (stack size " + std::to_string(stack) + ")");
        check.counts[item->Name()] += item->CurrentInStack();
    };
    for (const auto& [name, holders] : places)
        for (size_t i = 0; i < holders.size(); ++i)
            visit(holders[i]->CurrentItem(), name + "[" + std::to_string(i) + "]");
    visit(dragged, "the drag");
    return check;
}

}  // namespace cw::test
