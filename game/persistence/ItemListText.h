#pragma once
// The text form of a list of holders, as the player's inventory, hotbar and equipment are
// saved: three comma lists joined by "|" (ids, amounts, durabilities), one entry per
// holder, empty holders included, every entry followed by ",". An empty holder is "-1" in
// all three lists; an item without "Durability" is "-1" in the third. Example, for 5 of
// item 3, nothing, and one item 7 at durability 87.5:  3,-1,7,|5,-1,1,|-1,-1,87.5,
//
// Reading is forgiving: a text with fewer than three parts changes nothing (one
// information line says so when the text was not empty), ids and
// amounts that are not whole numbers read as 0, and a durability that reads as a number
// is given back to the loaded item, so worn tools stay worn across a restart.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/ItemHolder.h"

namespace cw {

class InventoryController;
class ItemDatabase;

namespace ItemListText {

/// The durability entry of an empty holder or of an item without "Durability".
inline constexpr std::string_view kNone = "-1";

/// One read entry (one holder).
struct Entry {
    int32_t Id = -1;
    int32_t Amount = 0;
    /// True when the durability entry read as a saved number (not the "-1" marker).
    bool HasDurability = false;
    float Durability = 0;
};

/// The text of `holders`, in order (holders are only read).
std::string Write(const std::vector<ItemHolderPtr>& holders);
/// The information line logged when a saved, non-empty text of `collection` has fewer
/// than three parts (the container then loads nothing from it).
std::string UnreadableText(std::string_view collection);
/// The entries of `text`; false (and `entries` empty) when it has fewer than three "|" parts.
/// The number of entries is the number of pieces of the id list minus one.
bool Read(std::string_view text, std::vector<Entry>& entries);
/// Empties every holder of `holders` and puts entry i into holder i (capped at the stack
/// size, a saved durability given back); "-1", unknown ids and amounts below 1 leave the
/// holder empty, entries beyond the holders are ignored.
void Fill(const std::vector<Entry>& entries, const ItemDatabase& database,
          const std::vector<ItemHolderPtr>& holders);

}  // namespace ItemListText

/// The inventory holders' text.
std::string GetItemDataText(const InventoryController& inventory);
/// The hotbar holders' text.
std::string GetHotbarDataText(const InventoryController& inventory);
/// The equipment holders' text, in the order of the equipment container names.
std::string GetEquipDataText(const InventoryController& inventory);
/// Empties the named container and fills slot i with entry i (capped at the stack size);
/// a text with fewer than three parts leaves the container as it was.
void SetItemsFromText(InventoryController& inventory, std::string_view itemdatatext,
                      std::string_view collection);
/// Adds entry i to equipment holder i (without emptying first) and sends EquipmentChanged
/// with holder i for every entry of a known id; "-1" and unknown ids are skipped. An item
/// the holder's equipment slot would refuse (the slot's required categories and
/// properties) goes into the inventory instead, or is dropped when it does not fit there,
/// with one information line.
void SetEquipFromText(InventoryController& inventory, std::string_view itemdatatext);

}  // namespace cw
