#pragma once
// A named group of item kinds, in display order.

#include <memory>
#include <string>
#include <vector>

#include "game/items/ItemData.h"

namespace cw {

struct ItemCategory {
    std::string m_Name;
    std::vector<std::shared_ptr<ItemData>> m_Items;

    const std::string& Name() const { return m_Name; }
    const std::vector<std::shared_ptr<ItemData>>& Items() const { return m_Items; }
};

}  // namespace cw
