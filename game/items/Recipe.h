#pragma once
// How an item kind is crafted: whole seconds per unit and the ingredients.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/items/RequiredItem.h"

namespace cw {

struct Recipe {
    int32_t m_Duration = 1;
    std::vector<RequiredItem> m_RequiredItems;

    int32_t Duration() const { return m_Duration; }
    const std::vector<RequiredItem>& RequiredItems() const { return m_RequiredItems; }
};

/// A recipe reference; empty means "no recipe".
using RecipePtr = std::shared_ptr<const Recipe>;

}  // namespace cw
