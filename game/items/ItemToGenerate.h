#pragma once
// An item a loot place or a station creates from the database when it starts: a named
// kind and count, or a random kind with a tenth of its stack size (plus one).

#include <cstdint>
#include <string>

#include "game/items/ItemData.h"
#include "game/items/SavableItem.h"

namespace cw {

class ItemDatabase;

struct ItemToGenerate {
    bool m_Random = false;
    std::string m_CustomName;
    int32_t m_StackSize = 1;

    /// Makes the item from `database`; false (and `item` empty) when the name is unknown,
    /// the database is empty or missing.
    bool TryGenerate(const ItemDatabase* database, SavableItemPtr& item) const;
    /// The definition TryGenerate would use, or empty. A random choice draws from the shared generator.
    ItemDataPtr GenerateItemData(const ItemDatabase* database) const;
};

}  // namespace cw
