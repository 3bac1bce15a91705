/*
 * Picks a definition by name or by a random id and wraps it in a new SavableItem, whose
 * constructor clamps the count to the definition's stack size.
 */
#include "game/items/ItemToGenerate.h"

#include "engine/core/Random.h"
#include "game/items/ItemDatabase.h"

namespace cw {

ItemDataPtr ItemToGenerate::GenerateItemData(const ItemDatabase* database) const {
    ItemDataPtr data;
    if (!database) return data;
    if (!m_Random) {
        database->FindItemByName(m_CustomName, data);
        return data;
    }
    const int32_t count = database->GetItemCount();
    if (count < 1) return data;
    // The kind with the highest id is never drawn; with one kind the draw is always 0.
    database->FindItemById(Random::Range(0, count - 1), data);
    return data;
}

bool ItemToGenerate::TryGenerate(const ItemDatabase* database, SavableItemPtr& item) const {
    item.reset();
    const ItemDataPtr data = GenerateItemData(database);
    if (!data) return false;
    if (!m_Random) {
        item = std::make_shared<SavableItem>(data, m_StackSize);
    } else {
        // The cast drops the fraction and the added one keeps the count above zero: a stack size
        // of 25 gives 2 + 1 = 3, and 5 gives 0 + 1 = 1.
        const int32_t amount = static_cast<int32_t>(static_cast<float>(data->StackSize()) * 0.1f) + 1;
        item = std::make_shared<SavableItem>(data, amount);
    }
    return true;
}

}  // namespace cw
