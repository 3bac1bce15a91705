#include "game/persistence/ItemListText.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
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

/// Logs that the non-empty `text` saved for `collection` could not be read.
void LogUnreadable(std::string_view text, std::string_view collection) {
    if (!text.empty()) Log::Info(ItemListText::UnreadableText(collection));
}

/// True unless a slot showing `holder` in the named equipment container refuses `item`
/// (the check a drag onto it makes). No container: nothing to judge by.
bool EquipmentAccepts(const InventoryController& inventory, std::string_view containerName,
                      const ItemHolder& holder, const SavableItem& item) {
    const ItemContainer* container = inventory.FindCollection(containerName);
    if (!container) return true;
    for (const Handle<Slot>& handle : container->Slots()) {
        const Slot* slot = handle.Get();
        if (slot && slot->ItemHolder().get() == &holder && !slot->AllowsItem(item)) return false;
    }
    return true;
}

/// A saved equipment entry its holder does not take: into the inventory, what does not
/// fit there dropped into the world, and one line saying where it went.
void RehomeRefusedEquipment(InventoryController& inventory, const SavableItemPtr& item,
                            std::string_view place) {
    const int32_t count = item->CurrentInStack();
    int32_t added = 0;
    if (ItemContainer* bag = inventory.FindCollection(InventoryController::kInventoryName))
        bag->TryAddItem(item, added);
    std::string outcome = "it went into the inventory";
    if (added < count) {
        item->SetCurrentInStack(count - added);
        const bool dropped = inventory.Try_DropItem(item, nullptr);
        outcome = added > 0 ? (dropped ? "part went into the inventory, the rest was dropped"
                                       : "part went into the inventory, the rest had nowhere to go")
                            : (dropped ? "it was dropped" : "it had nowhere to go");
    }
    Log::Info("The saved equipment puts '" + item->Name() + "' in '" + std::string(place) +
              "', which does not take it; " + outcome + ".");
}

}  // namespace

namespace ItemListText {

std::string UnreadableText(std::string_view collection) {
    return "The saved items of '" + std::string(collection) + "' are no item list text; nothing was loaded.";
}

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
            const ItemProperty::Value* durability =
                item->Initialized() ? item->GetPropertyValue(kDurability) : nullptr;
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

void Fill(const std::vector<Entry>& entries, const ItemDatabase& database,
          const std::vector<ItemHolderPtr>& holders) {
    for (size_t i = 0; i < holders.size(); ++i) {
        if (!holders[i]) continue;
        holders[i]->SetItem(nullptr);
        ItemDataPtr data;
        if (i >= entries.size() || entries[i].Id == -1 || !database.FindItemById(entries[i].Id, data))
            continue;
        LoadEntry(entries[i], data, *holders[i]);
    }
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

void SetItemsFromText(InventoryController& inventory, std::string_view itemdatatext,
                      std::string_view collection) {
    std::vector<ItemListText::Entry> entries;
    if (!ItemListText::Read(itemdatatext, entries)) return LogUnreadable(itemdatatext, collection);
    inventory.RemoveItemsFromCollection(collection);

    ItemContainer* container = inventory.FindCollection(collection);
    const ItemDatabase* database = inventory.Database();
    if (!container || !database) return;
    const std::vector<Handle<Slot>>& slots = container->Slots();
    for (size_t i = 0; i < entries.size() && i < slots.size(); ++i) {
        const ItemListText::Entry& entry = entries[i];
        Slot* slot = slots[i].Get();
        ItemDataPtr data;
        if (entry.Id == -1 || !slot || !slot->ItemHolder() || !database->FindItemById(entry.Id, data))
            continue;
        LoadEntry(entry, data, *slot->ItemHolder());
    }
}

void SetEquipFromText(InventoryController& inventory, std::string_view itemdatatext) {
    std::vector<ItemListText::Entry> entries;
    if (!ItemListText::Read(itemdatatext, entries)) return LogUnreadable(itemdatatext, "Equipment");
    const ItemDatabase* database = inventory.Database();
    if (!database) return;
    const std::vector<ItemHolderPtr>& holders = inventory.GetEquipmentHolders();
    // Entries beyond the holders have nowhere to go.
    for (size_t i = 0; i < entries.size() && i < holders.size(); ++i) {
        const ItemListText::Entry& entry = entries[i];
        ItemDataPtr data;
        if (entry.Id == -1 || !database->FindItemById(entry.Id, data)) continue;
        // A hand-edited or older save may put an item where its holder would not take it
        // (a stone on the head): it is refused as a drag there would be, but not lost.
        const std::string_view place = i < inventory.m_EquipmentList.size()
                                           ? std::string_view(inventory.m_EquipmentList[i])
                                           : std::string_view();
        if (entry.Amount >= 1) {
            auto item = std::make_shared<SavableItem>(data, entry.Amount);
            if (!EquipmentAccepts(inventory, place, *holders[i], *item)) {
                ItemProperty::Value* durability = item->GetPropertyValue(kDurability);
                if (durability && entry.HasDurability)
                    durability->SetValue(
                        ItemProperty::Type::Float,
                        ItemProperty::Float(entry.Durability, durability->Float().Default()));
                RehomeRefusedEquipment(inventory, item, place);
                continue;
            }
        }
        LoadEntry(entry, data, *holders[i]);
        inventory.EquipmentChanged.Send(*holders[i]);
    }
}

}  // namespace cw
