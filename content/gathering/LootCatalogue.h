#pragma once
// The gathering data, content/data/loot.json: loot tables (what a hit on a tree, rock or bush
// gives, entries weighted against each other), the mineable kinds that use them (look,
// required tool purpose, health, resistance, the terrain tree prototype they stand for) and
// the loot containers with their look and the items they start with (topped up again at every
// dawn when they refill). Read in one pass that reports every
// problem; unknown items and tables are errors, chances that do not add up to 1 a warning.

#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueReport.h"
#include "game/gathering/ToolPurpose.h"
#include "game/items/ItemToGenerate.h"
#include "game/stations/LootItem.h"

namespace cw {

class ItemDatabase;

struct LootTable {
    std::string name;
    std::vector<LootItem> entries;
};

struct MineableKind {
    std::string name;   // also the scene objects' name ("Pine Tree", "Rock")
    std::string shape;  // one of MineableShapes()
    ToolPurpose purpose = ToolPurpose::CutWood;
    float health = 100;
    float resistance = 0.5f;
    std::string table;      // the loot table's name
    std::string prototype;  // the terrain tree prototype it makes mineable (trees only)
};

struct LootContainerKind {
    std::string name;
    std::string shape = "chest";  // one of ContainerShapes()
    int32_t capacity = 8;
    std::vector<ItemToGenerate> items;
    bool refill = false;  // its named items are topped up at every dawn
};

struct LootCatalogue {
    std::vector<LootTable> tables;
    std::vector<MineableKind> mineables;
    std::vector<LootContainerKind> containers;

    const LootTable* FindTable(const std::string& name) const;
    const MineableKind* FindMineable(const std::string& name) const;
    const LootContainerKind* FindContainer(const std::string& name) const;
};

/// The looks a mineable kind may have: "pine", "oak", "birch", "rock", "bush".
const std::vector<std::string>& MineableShapes();

/// The looks a container may have: "chest" (a box with a lid), "well" (a ring of stones).
const std::vector<std::string>& ContainerShapes();

/// The catalogue, or null when it has errors; every problem goes to `report`.
std::shared_ptr<const LootCatalogue> ParseLootCatalogue(std::string_view json, const ItemDatabase& items,
                                                        CatalogueReport& report);
std::shared_ptr<const LootCatalogue> LoadLootCatalogue(const std::string& path, const ItemDatabase& items,
                                                       CatalogueReport& report);
std::string ShippedLootCataloguePath();

}  // namespace cw
