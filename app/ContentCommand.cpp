#include "app/ContentCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>
#include <string>

#include "content/items/ItemCatalogue.h"
#include "engine/core/NumberText.h"

namespace cw {
namespace {

constexpr int kErrors = 1;
constexpr int kWarningsOnly = 2;

std::string PathOrShipped(const std::string& file) { return file.empty() ? ShippedItemCataloguePath() : file; }

int Check(const std::string& file) {
    CatalogueReport report;
    const auto database = LoadItemCatalogue(PathOrShipped(file), report);
    std::cout << report.ToText();
    if (database)
        std::cout << report.source << ": " << database->GetItemCount() << " items in " << database->Categories().size()
                  << " categories\n";
    std::cout.flush();
    if (report.HasErrors()) return kErrors;
    return report.WarningCount() > 0 ? kWarningsOnly : 0;
}

int Items(const std::string& file) {
    CatalogueReport report;
    const auto database = LoadItemCatalogue(PathOrShipped(file), report);
    if (!report.problems.empty()) std::cerr << report.ToText();
    if (!database) return kErrors;
    for (const auto& category : database->Categories())
        for (const auto& item : category.Items())
            std::cout << FormatInt(item->Id()) << '\t' << item->Name() << '\t' << item->Category() << '\t'
                      << FormatInt(item->StackSize()) << '\n';
    std::cout.flush();
    return 0;
}

}  // namespace

void AddContentCommand(CLI::App& app, int& exitCode) {
    auto file = std::make_shared<std::string>();
    CLI::App* content = app.add_subcommand("content", "Check and list the game's authored data");
    content->require_subcommand(1);

    auto* check = content->add_subcommand("check", "Check the item catalogue (the shipped one, or FILE)");
    check->add_option("FILE", *file, "A catalogue file to check instead of the shipped one");
    check->callback([&exitCode, file] { exitCode = Check(*file); });

    auto* items = content->add_subcommand("items", "List id, name, category and stack size of every item");
    items->add_option("FILE", *file, "A catalogue file to list instead of the shipped one");
    items->callback([&exitCode, file] { exitCode = Items(*file); });
}

}  // namespace cw
