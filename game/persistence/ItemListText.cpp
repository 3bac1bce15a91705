#include "game/persistence/ItemListText.h"

#include <cmath>

#include "engine/core/NumberText.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/items/Slot.h"

namespace cw {

namespace {

constexpr std::string_view kDurability = "Durability";

/// Every piece between `separator`s, empty ones included ("" gives one empty piece).
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string_view PieceOrEmpty(const std::vector<std::string_view>& pieces, size_t i) {
    return i < pieces.size() ? pieces[i] : std::string_view();
}

/// Puts entry `entry` into `holder`. The saved durability goes only to an item made here:
/// a stack that was already in the holder keeps its own values.
bool LoadEntry(const ItemListText::Entry& entry, const ItemDataPtr& data, ItemHolder& holder) {
    const bool wasEmpty = !holder.HasItem();
    int32_t added = 0;
    holder.TryAddItem(data, entry.Amount, added);
    if (!wasEmpty || !entry.HasDurability || !holder.HasItem()) return added > 0;
    ItemProperty::Value* durability = holder.CurrentItem()->GetPropertyValue(kDurability);
    if (durability)
        durability->SetValue(ItemProperty::Type::Float,
                             ItemProperty::Float(entry.Durability, durability->Float().Default()));
    return added > 0;
}

}  // namespace

namespace ItemListText {

std::string Write(const std::vector<ItemHolderPtr>& holders) {
    std::string ids, amounts, durabilities;
    for (const auto& holder : holders) {
        const SavableItemPtr item = holder ? holder->CurrentItem() : nullptr;
        if (!item || !item->ItemData()) {
            ids += kNone;
            amounts += kNone;
            durabilities += kNone;
        } else {
            ids += FormatInt(item->Id());
            amounts += FormatInt(item->CurrentInStack());
            // An item not bound to its definition has no readable properties (and asking logs).
            const ItemProperty::Value* durability = item->Initialized() ? item->GetPropertyValue(kDurability) : nullptr;
            durabilities += durability ? FormatFloat(durability->Float().Current()) : std::string(kNone);
        }
        ids += ',';
        amounts += ',';
        durabilities += ',';
    }
    return ids + '|' + amounts + '|' + durabilities;
}

bool Read(std::string_view text, std::vector<Entry>& entries) {
    entries.clear();
    const std::vector<std::string_view> parts = Split(text, '|');
    if (parts.size() < 3) return false;
    const std::vector<std::string_view> ids = Split(parts[0], ',');
    const std::vector<std::string_view> amounts = Split(parts[1], ',');
    const std::vector<std::string_view> durabilities = Split(parts[2], ',');
    // The piece after the final comma is no entry. Shorter amount or durability lists read
    // their missing entries as unparsable.
    for (size_t i = 0; i + 1 < ids.size(); ++i) {
        Entry entry;
        entry.Id = ParseIntOrZero(ids[i]);
        entry.Amount = ParseIntOrZero(PieceOrEmpty(amounts, i));
        const std::string_view piece = PieceOrEmpty(durabilities, i);
        float durability = 0;
        // "-1" marks "nothing saved"; a non-finite number is no durability either.
        if (TryParseFloat(piece, durability) && std::isfinite(durability) && durability != -1.0f) {
            entry.HasDurability = true;
            entry.Durability = durability;
        }
        entries.push_back(entry);
    }
    return true;
}

}  // namespace ItemListText

std::string GetItemDataText(const InventoryController& inventory) {
    return ItemListText::Write(inventory.GetInventoryHolders());
}

std::string GetHotbarDataText(const InventoryController& inventory) {
    return ItemListText::Write(inventory.GetHotbarHolders());
}

std::string GetEquipDataText(const InventoryController& inventory) {
    return ItemListText::Write(inventory.GetEquipmentHolders());
}

void SetItemsFromText(InventoryController& inventory, std::string_view itemdatatext, std::string_view collection) {
    std::vector<ItemListText::Entry> entries;
    if (!ItemListText::Read(itemdatatext, entries)) return;
    inventory.RemoveItemsFromCollection(collection);

    ItemContainer* container = inventory.FindCollection(collection);
    const ItemDatabase* database = inventory.Database();
    if (!container || !database) return;
    const std::vector<Handle<Slot>>& slots = container->Slots();
    for (size_t i = 0; i < entries.size() && i < slots.size(); ++i) {
        const ItemListText::Entry& entry = entries[i];
        Slot* slot = slots[i].Get();
        ItemDataPtr data;
        if (entry.Id == -1 || !slot || !slot->ItemHolder() || !database->FindItemById(entry.Id, data)) continue;
        LoadEntry(entry, data, *slot->ItemHolder());
    }
}

void SetEquipFromText(InventoryController& inventory, std::string_view itemdatatext) {
    std::vector<ItemListText::Entry> entries;
    if (!ItemListText::Read(itemdatatext, entries)) return;
    const ItemDatabase* database = inventory.Database();
    if (!database) return;
    const std::vector<ItemHolderPtr>& holders = inventory.GetEquipmentHolders();
    // Entries beyond the holders have nowhere to go.
    for (size_t i = 0; i < entries.size() && i < holders.size(); ++i) {
        const ItemListText::Entry& entry = entries[i];
        ItemDataPtr data;
        if (entry.Id == -1 || !database->FindItemById(entry.Id, data)) continue;
        LoadEntry(entry, data, *holders[i]);
        inventory.EquipmentChanged.Send(*holders[i]);
    }
}

}  // namespace cw
