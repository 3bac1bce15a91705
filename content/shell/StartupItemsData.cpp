/*
 * Turns the JSON text of the start inventory and hotbar into two item lists. Both entry points,
 * one for text and one for a file, parse first and then share Read, which checks the entries and
 * notes problems in the caller's report. Text that cannot be parsed gives empty lists, so the
 * report has to be consulted to tell an error from an empty file.
 */
#include "content/shell/StartupItemsData.h"

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {
constexpr const char* kFileName = "startup.json";

StartupItemsData Read(const Json& root, const ItemDatabase* items, CatalogueReport& report) {
    StartupItemsData result;
    CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    if (!file.IsObject()) return result;
    file.CheckKnown({"inventory", "hotbar"});
    for (const auto& section :
         {std::pair{"inventory", &result.inventory}, std::pair{"hotbar", &result.hotbar}}) {
        // Not a structured binding: clang before 16 lets no lambda capture one.
        auto* list = section.second;
        file.Each(section.first, [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"name", "count"});
            StartupItems::ItemToAdd item;
            // An entry without a usable name is left out, and the rest of the list is still read.
            if (!e.NonEmptyText("name", item.m_Name, Need::Required)) return;
            e.Int("count", item.m_Count, Need::Optional, 1, 100000);
            ItemDataPtr found;
            // An unknown name is reported, yet the item stays in the list.
            if (items && !items->FindItemByName(item.m_Name, found))
                e.Error("name", "no item named '" + item.m_Name + "'");
            list->push_back(item);
        });
    }
    return result;
}
}  // namespace

StartupItemsData ParseStartupItems(std::string_view json, const ItemDatabase* items,
                                   CatalogueReport& report) {
    // Replaces only an empty or "items.json" source, so a name the caller chose is kept.
    if (report.source.empty() || report.source == "items.json") report.source = kFileName;
    Json root;
    if (!ParseCatalogueJson(json, report, root)) return {};
    return Read(root, items, report);
}

StartupItemsData LoadStartupItems(const std::string& path, const ItemDatabase* items,
                                  CatalogueReport& report) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return {};
    return Read(root, items, report);
}

std::string ShippedStartupItemsPath() {
    return ContentDataPath(kFileName);
}

}  // namespace cw
