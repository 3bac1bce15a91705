#include "content/ai/CreatureLoot.h"

#include <cmath>

#include "content/ai/CreatureCatalogue.h"
#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/items/ItemData.h"
#include "game/items/ItemDatabase.h"

namespace cw {
namespace {

bool Read(const Json& root, CreatureCatalogue& catalogue, CatalogueReport& report) {
    CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    file.CheckKnown({"loot"});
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
            if (!creature.empty() && !kind)
                e.Error("creature", "names the creature \"" + creature + "\", which does not exist");
            std::vector<CreatureLoot> items;
            e.Each(
                "items",
                [&](const CatalogueEntry& i, size_t) {
                    i.CheckKnown({"item", "count"});
                    CreatureLoot loot;
                    i.NonEmptyText("item", loot.item, Need::Required);
                    i.Int("count", loot.count, Need::Optional, 1, 1000);
                    items.push_back(std::move(loot));
                },
                Need::Required);
            if (kind) read.emplace_back(kind, std::move(items));
        },
        Need::Required);
    if (report.HasErrors()) return false;
    for (auto& [kind, items] : read) kind->loot = std::move(items);
    return true;
}

// Pickups are left in a small ring round the body, a little above it, to settle on the ground.
constexpr float kDropRadius = 0.6f;
constexpr float kDropHeight = 0.8f;

}  // namespace

bool ParseCreatureLoot(std::string_view json, CreatureCatalogue& catalogue, CatalogueReport& report) {
    report.source = "loot.json";
    Json root;
    return ParseCatalogueJson(json, report, root) && Read(root, catalogue, report);
}

bool LoadCreatureLoot(const std::string& path, CreatureCatalogue& catalogue, CatalogueReport& report) {
    Json root;
    return LoadCatalogueJson(path, report, root) && Read(root, catalogue, report);
}

std::string ShippedCreatureLootPath() {
    return ContentDataPath("loot.json");
}

void CreatureLootDrop::OnEnable() {
    if (m_Dropped) return;
    m_Dropped = true;
    const auto& database = GameController::ItemDatabase();
    if (!database) return;
    Engine& engine = GameObject().GetScene().GetEngine();
    const Vector3 centre = GetTransform().Position();
    int n = 0;
    for (const auto& [name, count] : m_Items) {
        ItemDataPtr item;
        if (!database->FindItemByName(name, item) || item->WorldObject().empty()) continue;
        for (int32_t i = 0; i < count; ++i, ++n) {
            const float a = 2.399963f * static_cast<float>(n);  // the golden angle: no two alike
            engine.Instantiate(item->WorldObject(), centre + Vector3{kDropRadius * std::cos(a), kDropHeight,
                                                                     kDropRadius * std::sin(a)});
        }
    }
}

Handle<Component> AddCreatureLoot(SceneObject& root, const CreatureKind& kind) {
    SceneObject& loot = root.GetScene().CreateObject("Loot", &root.GetTransform());
    CreatureLootDrop& drop = loot.AddComponent<CreatureLootDrop>();
    for (const CreatureLoot& item : kind.loot) drop.m_Items.emplace_back(item.item, item.count);
    drop.SetEnabled(false);
    return Handle<Component>(&drop);
}

}  // namespace cw
