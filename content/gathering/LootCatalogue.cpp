/*
 * Reads loot.json into a catalogue of loot tables, mineables and containers, and checks it against
 * the item database. Parsing from text and loading from a path both end in Read, which takes the
 * tables first so that mineables can be checked against them. Problems are gathered in the report
 * instead of stopping at the first. An error makes the result null, while warnings leave it
 * usable.
 */
#include "content/gathering/LootCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "engine/core/NumberText.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {

// Chances are weights against each other; a table whose weights add up to 1 reads as shares.
constexpr float kSumTolerance = 0.001f;
constexpr int32_t kMaxAmount = 1000;
constexpr int32_t kMaxCapacity = 64;

// A linear search in which the first match wins. The pointer leads into the vector, so it does not
// survive a later push_back; while reading, it is merely tested for null.
template <class T>
const T* FindByName(const std::vector<T>& list, const std::string& name) {
    for (const T& entry : list)
        if (entry.name == name) return &entry;
    return nullptr;
}

// An empty name passes silently, since reading the required text deals with it. An unknown one is
// reported with the closest known name, if there is one.
void CheckItem(const CatalogueEntry& e, std::string_view key, const std::string& name,
               const ItemDatabase& items) {
    ItemDataPtr found;
    if (name.empty() || items.FindItemByName(name, found)) return;
    std::string message = "unknown item '" + name + "'";
    const std::string closest = ClosestName(name, items.GetAllItemNames());
    if (!closest.empty()) message += " (did you mean '" + closest + "'?)";
    e.Error(key, message);
}

// The message lists the accepted shapes, so it stays right when the list grows.
void CheckShape(const CatalogueEntry& e, const std::string& shape, const std::vector<std::string>& shapes) {
    if (std::find(shapes.begin(), shapes.end(), shape) != shapes.end()) return;
    std::string list;
    for (const std::string& s : shapes) list += (list.empty() ? "" : ", ") + s;
    e.Error("shape", "unknown shape '" + shape + "' (one of " + list + ")");
}

// Returns the table even when it has errors: they go to the report, and Read discards the whole
// catalogue at the end.
LootTable ReadTable(const CatalogueEntry& e, const ItemDatabase& items) {
    e.CheckKnown({"name", "entries"});
    LootTable table;
    e.NonEmptyText("name", table.name, Need::Required);
    float sum = 0;
    e.Each(
        "entries",
        [&](const CatalogueEntry& entry, size_t) {
            entry.CheckKnown({"item", "chance", "min", "max"});
            LootItem item;
            entry.NonEmptyText("item", item.m_ItemName, Need::Required);
            CheckItem(entry, "item", item.m_ItemName, items);
            entry.Float("chance", item.m_SpawnChance, Need::Required, 0, 1000);
            entry.Int("min", item.m_MinAmount, Need::Optional, 0, kMaxAmount);
            // Must come after min is read and before max is. With min 3 and no max, the range is 3
            // up to but not including 4, so the amount is 3.
            item.m_MaxAmount = item.m_MinAmount + 1;
            entry.Int("max", item.m_MaxAmount, Need::Optional, 0, kMaxAmount);
            // The amount is drawn from min up to but not including max (min itself when equal).
            if (item.m_MaxAmount < item.m_MinAmount)
                entry.Error("max", "is " + FormatInt(item.m_MaxAmount) + ", below min " +
                                       FormatInt(item.m_MinAmount) +
                                       " (amounts are drawn from min up to max)");
            // Adds up the weights for the check below; entries with errors count as well.
            sum += item.m_SpawnChance;
            table.entries.push_back(std::move(item));
        },
        Need::Required);
    // Looks at the raw JSON, because a sum of 0 alone cannot tell an empty list from a missing
    // one. Chances of 2, 1 and 1 add up to 4: that is allowed, with shares of 0.5, 0.25 and 0.25,
    // and brings a warning.
    if (const Json* list = e.Find("entries"); list && list->is_array()) {
        if (list->empty())
            e.Error("entries", "must hold at least one entry (a hit draws one of them)");
        else if (sum <= 0)
            e.Error("entries", "chances add up to 0, so no entry can be drawn fairly");
        else if (std::fabs(sum - 1) > kSumTolerance)
            e.Warning("entries", "chances add up to " + FormatFloat(sum) +
                                     ", not 1; they are weights, so each entry's share is its chance divided "
                                     "by " +
                                     FormatFloat(sum));
    }
    return table;
}

// Does not check that the table exists, since the catalogue is not at hand here; Read does that
// with the result.
MineableKind ReadMineable(const CatalogueEntry& e) {
    e.CheckKnown({"name", "shape", "purpose", "health", "resistance", "table", "prototype"});
    MineableKind kind;
    e.NonEmptyText("name", kind.name, Need::Required);
    // The shape is compared with the list only when there is a text to compare, so a missing shape
    // is not also called unknown.
    if (e.NonEmptyText("shape", kind.shape, Need::Required)) CheckShape(e, kind.shape, MineableShapes());
    std::string purpose;
    if (e.NonEmptyText("purpose", purpose, Need::Required)) {
        if (purpose == "CutWood")
            kind.purpose = ToolPurpose::CutWood;
        else if (purpose == "BreakRocks")
            kind.purpose = ToolPurpose::BreakRocks;
        else
            e.Error("purpose", "unknown tool purpose '" + purpose + "' (CutWood or BreakRocks)");
    }
    e.Float("health", kind.health, Need::Optional, 1, 100000);
    // The upper bound stays short of 1, a full resistance.
    e.Float("resistance", kind.resistance, Need::Optional, 0, 0.99f);
    e.NonEmptyText("table", kind.table, Need::Required);
    // Empty for kinds the terrain does not draw; MakeTreesMineable skips those.
    e.NonEmptyText("prototype", kind.prototype);
    return kind;
}

// The shape may be left out here, unlike a mineable's; an unknown one is still an error.
LootContainerKind ReadContainer(const CatalogueEntry& e, const ItemDatabase& items) {
    e.CheckKnown({"name", "shape", "capacity", "items", "refill"});
    LootContainerKind kind;
    e.NonEmptyText("name", kind.name, Need::Required);
    if (e.NonEmptyText("shape", kind.shape)) CheckShape(e, kind.shape, ContainerShapes());
    e.Int("capacity", kind.capacity, Need::Optional, 1, kMaxCapacity);
    e.Flag("refill", kind.refill);
    e.Each("items", [&](const CatalogueEntry& entry, size_t) {
        entry.CheckKnown({"item", "count", "random"});
        ItemToGenerate item;
        // Read first, because it decides what else counts: a random entry needs no item, and an
        // "item" or "count" beside it is accepted but ignored.
        entry.Flag("random", item.m_Random);
        if (!item.m_Random) {
            entry.NonEmptyText("item", item.m_CustomName, Need::Required);
            CheckItem(entry, "item", item.m_CustomName, items);
            entry.Int("count", item.m_StackSize, Need::Optional, 1, kMaxAmount);
        }
        kind.items.push_back(std::move(item));
    });
    // Five items for a capacity of 4 is a warning, not an error, so the container is kept as
    // written.
    if (static_cast<int32_t>(kind.items.size()) > kind.capacity)
        e.Warning("items", FormatInt(static_cast<int32_t>(kind.items.size())) + " items for " +
                               FormatInt(kind.capacity) + " holders; the ones beyond are never made");
    // A refill tops up named items only: a random kind drawn again each dawn would pile up.
    if (kind.refill) {
        // An empty item list gives 0 random of 0 items and so falls under the first warning. A
        // list of named items alone gives none.
        const auto random = std::count_if(kind.items.begin(), kind.items.end(),
                                          [](const ItemToGenerate& item) { return item.m_Random; });
        if (random == static_cast<std::ptrdiff_t>(kind.items.size()))
            e.Warning("refill", "has no named items, so nothing is ever refilled");
        else if (random > 0)
            e.Warning("refill", "random items are made once and never refilled");
    }
    return kind;
}

// Goes through all the sections before judging, so one run reports the problems of the whole file.
std::shared_ptr<const LootCatalogue> Read(const Json& root, const ItemDatabase& items,
                                          CatalogueReport& report) {
    const CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    // The same file holds what killed creatures leave, read by content/ai.
    file.CheckKnown({"tables", "mineables", "containers", "loot"});
    auto catalogue = std::make_shared<LootCatalogue>();
    file.EachEntry(
        "tables", "table",
        [&](const CatalogueEntry& e, size_t) {
            // A repeated name is dropped with a warning. A table without a name is still added,
            // which does no harm: the missing name is an error, and the catalogue is not returned.
            LootTable table = ReadTable(e, items);
            if (!table.name.empty() && catalogue->FindTable(table.name))
                e.Warning("name", "is used by an earlier table (the first wins)");
            else
                catalogue->tables.push_back(std::move(table));
        },
        Need::Required);
    file.EachEntry("mineables", "mineable", [&](const CatalogueEntry& e, size_t) {
        MineableKind kind = ReadMineable(e);
        // All tables have been read by now, so their order in the file does not matter. A missing
        // table name is skipped, as it is a problem of its own.
        if (!kind.table.empty() && !catalogue->FindTable(kind.table))
            e.Error("table", "no loot table named '" + kind.table + "'");
        // The duplicate is left out, so no two mineable templates are registered under one name.
        if (!kind.name.empty() && catalogue->FindMineable(kind.name))
            e.Warning("name", "is used by an earlier mineable (the first wins)");
        else
            catalogue->mineables.push_back(std::move(kind));
    });
    file.EachEntry("containers", "container", [&](const CatalogueEntry& e, size_t) {
        LootContainerKind kind = ReadContainer(e, items);
        if (!kind.name.empty() && catalogue->FindContainer(kind.name))
            e.Warning("name", "is used by an earlier container (the first wins)");
        else
            catalogue->containers.push_back(std::move(kind));
    });
    // Checked last; a null result means the reasons are in the report.
    if (report.HasErrors()) return nullptr;
    return catalogue;
}

}  // namespace

const LootTable* LootCatalogue::FindTable(const std::string& name) const {
    return FindByName(tables, name);
}
const MineableKind* LootCatalogue::FindMineable(const std::string& name) const {
    return FindByName(mineables, name);
}
const LootContainerKind* LootCatalogue::FindContainer(const std::string& name) const {
    return FindByName(containers, name);
}

// The shapes ReadMineable accepts. A shape added here without a case in the templates would look
// like a bush.
const std::vector<std::string>& MineableShapes() {
    static const std::vector<std::string> shapes{"pine", "oak", "birch", "rock", "bush"};
    return shapes;
}

// A shape added here also needs a branch in RegisterContainer, or it would be built as a chest.
const std::vector<std::string>& ContainerShapes() {
    static const std::vector<std::string> shapes{"chest", "well"};
    return shapes;
}

// Text has no path to name in messages, so the source is set here by hand.
std::shared_ptr<const LootCatalogue> ParseLootCatalogue(std::string_view json, const ItemDatabase& items,
                                                        CatalogueReport& report) {
    report.source = "loot.json";
    Json root;
    if (!ParseCatalogueJson(json, report, root)) return nullptr;
    return Read(root, items, report);
}

// Null when the file cannot be loaded or its content has errors; the report covers both.
std::shared_ptr<const LootCatalogue> LoadLootCatalogue(const std::string& path, const ItemDatabase& items,
                                                       CatalogueReport& report) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return nullptr;
    return Read(root, items, report);
}

std::string ShippedLootCataloguePath() {
    return ContentDataPath("loot.json");
}

}  // namespace cw
