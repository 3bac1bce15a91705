/*
 * Reads what each creature's body holds and later puts it into a container on the creature.
 * Reading collects all lists first and moves them into the catalogue's kinds only when the report
 * has no errors, so a failed read leaves the catalogue as it was. The creature catalogue has to be
 * read first, since the creatures are looked up in it, and the loot has to be filled in before
 * creatures are built, because AddCreatureLoot copies it at that moment.
 */
#include "content/ai/CreatureLoot.h"

#include <algorithm>

#include "content/ai/CreatureCatalogue.h"
#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "engine/scene/SceneObject.h"
#include "game/items/ItemToGenerate.h"
#include "game/stations/LootObject.h"

namespace cw {
namespace {

bool Read(const Json& root, CreatureCatalogue& catalogue, CatalogueReport& report) {
    CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    // The same file holds the gathering tables, read by content/gathering.
    file.CheckKnown({"loot", "tables", "mineables", "containers"});
    // Holds pointers into `catalogue.kinds`, which stay valid because nothing here adds or removes
    // kinds.
    std::vector<std::pair<CreatureKind*, std::vector<CreatureLoot>>> read;
    file.Each(
        "loot",
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"creature", "items"});
            std::string creature;
            e.NonEmptyText("creature", creature, Need::Required);
            CreatureKind* kind = nullptr;
            for (CreatureKind& k : catalogue.kinds)
                if (k.name == creature) kind = &k;
            // An empty name was already reported by the read above, so it doesn't get a second
            // error.
            if (!creature.empty() && !kind)
                e.Error("creature", "names the creature \"" + creature + "\", which does not exist");
            std::vector<CreatureLoot> items;
            e.Each(
                "items",
                [&](const CatalogueEntry& i, size_t) {
                    i.CheckKnown({"item", "count"});
                    CreatureLoot loot;
                    // Only checked for being non-empty; whether such an item exists is not looked
                    // up here.
                    i.NonEmptyText("item", loot.item, Need::Required);
                    i.Int("count", loot.count, Need::Optional, 1, 1000);
                    items.push_back(std::move(loot));
                },
                Need::Required);
            if (kind) read.emplace_back(kind, std::move(items));
        },
        Need::Required);
    if (report.HasErrors()) return false;
    // Applied in file order, so a later entry for the same creature replaces an earlier one. Kinds
    // that the file doesn't name keep the loot they had.
    for (auto& [kind, items] : read) kind->loot = std::move(items);
    return true;
}

// Room for what the player puts back while searching the body.
constexpr int32_t kMinCapacity = 4;

}  // namespace

bool ParseCreatureLoot(std::string_view json, CreatureCatalogue& catalogue, CatalogueReport& report) {
    report.source = "loot.json";
    Json root;
    // Read runs only if the text could be parsed, so `root` is never used half made.
    return ParseCatalogueJson(json, report, root) && Read(root, catalogue, report);
}

bool LoadCreatureLoot(const std::string& path, CreatureCatalogue& catalogue, CatalogueReport& report) {
    Json root;
    return LoadCatalogueJson(path, report, root) && Read(root, catalogue, report);
}

std::string ShippedCreatureLootPath() {
    return ContentDataPath("loot.json");
}

LootObject& AddCreatureLoot(SceneObject& root, const CreatureKind& kind) {
    LootObject& loot = root.AddComponent<LootObject>();
    // Two kinds of item still give 4 places, while six give 6, so the starting items always fit.
    loot.m_Capacity = std::max<int32_t>(kMinCapacity, static_cast<int32_t>(kind.loot.size()));
    for (const CreatureLoot& item : kind.loot) {
        ItemToGenerate entry;
        entry.m_CustomName = item.item;
        entry.m_StackSize = item.count;
        loot.m_InitialItems.push_back(entry);
    }
    loot.SetEnabled(false);
    // BuildCreature passes this container on to LootOnDeath, which is how the creature's death is
    // tied to its loot.
    return loot;
}

}  // namespace cw
