/*
 * Loads the game's authored data through the content loaders and prints what they report, or lists
 * an item catalogue as tab-separated lines. The check functions fill a CatalogueReport, print it
 * to stdout and reduce it to an exit code. Check picks one of them by file name, or runs them over
 * the shipped files and folds the codes together with Worst. AddContentCommand ties both actions
 * to CLI11 callbacks, which run while the command line is parsed and leave their result in the
 * caller's exit code.
 */
#include "app/ContentCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

#include "content/ai/CreatureCatalogue.h"
#include "content/audio/SoundBank.h"
#include "content/building/PieceCatalogue.h"
#include "content/gathering/LootCatalogue.h"
#include "content/guidance/GuidanceCatalogue.h"
#include "content/items/ItemCatalogue.h"
#include "content/items/ItemModels.h"
#include "content/level/TexturePalette.h"
#include "content/player/InputCatalogue.h"
#include "content/player/SurfaceCatalogue.h"
#include "content/player/VitalsData.h"
#include "content/shell/StartupItemsData.h"
#include "engine/audio/AudioClips.h"
#include "engine/core/NumberText.h"

namespace cw {
namespace {

// These values are both severities and process exit codes, and their numeric order is not their
// rank: errors are 1 and warnings 2. Combine them with Worst, not with a plain maximum.
constexpr int kErrors = 1;
constexpr int kWarningsOnly = 2;

std::string PathOrShipped(const std::string& file) {
    return file.empty() ? ShippedItemCataloguePath() : file;
}

// The input data: a file named input.json, or the shipped one when no file is given.
bool IsInputFile(const std::string& file) {
    // Both kinds of separator count. With no separator find_last_of returns npos, and npos + 1
    // wraps to 0, so the whole string is kept: "input.json" stays as it is, while
    // "data/input.json" is cut after index 4. The comparison is case-sensitive.
    const std::string name = file.substr(file.find_last_of("/\\") + 1);
    return name == "input.json";
}

int Severity(const CatalogueReport& report) {
    // Errors are tested first, so a report with one error and five warnings gives 1, not 2.
    if (report.HasErrors()) return kErrors;
    return report.WarningCount() > 0 ? kWarningsOnly : 0;
}

int CheckInput(const std::string& path) {
    CatalogueReport report;
    const InputCatalogue input = LoadInputCatalogue(path, report);
    std::cout << report.ToText();
    // The counts need loaded data, but the severity comes from the report alone, so it is returned
    // whether or not this line was printed.
    if (input.data)
        std::cout << report.source << ": " << input.data->m_Buttons.size() << " buttons, "
                  << input.data->m_Axes.size() << " axes, " << input.touch.buttons.size()
                  << " on-screen buttons\n";
    return Severity(report);
}

// Prints a report with its severity.
int PrintReport(const CatalogueReport& report) {
    std::cout << report.ToText();
    return Severity(report);
}

// Errors anywhere outrank warnings elsewhere.
int Worst(int a, int b) {
    // Worst(1, 2) is 1, where std::max alone would let the warnings win. Without an error the
    // larger value is right: Worst(0, 2) is 2.
    return a == kErrors || b == kErrors ? kErrors : std::max(a, b);
}

// An item catalogue, its world objects checked against the shipped models (and, for the
// shipped catalogue, the models checked for items that use them).
int CheckItems(const std::string& path, bool shipped) {
    CatalogueReport modelsReport;
    // The shipped models are loaded even when the catalogue is some other file, because its world
    // objects are compared with them.
    const ItemModels models = LoadItemModels(ShippedItemModelsPath(), modelsReport);
    CatalogueReport report;
    const auto database = LoadItemCatalogue(path, report);
    // A copy, so that whatever CheckItemModels adds to it stays out of modelsReport. A catalogue
    // that is not the shipped one needs the plain load report further down.
    CatalogueReport unusedModels = modelsReport;
    // The comparison needs both sides: a database to dereference, and models that loaded without
    // errors. Otherwise only the load problems are reported.
    if (database && !modelsReport.HasErrors()) CheckItemModels(*database, models, report, unusedModels);
    int result = 0;
    // For a catalogue other than the shipped one, the models are mentioned only if they failed to
    // load. Their warnings are then neither printed nor counted in the exit code.
    if (shipped || modelsReport.HasErrors()) result = PrintReport(shipped ? unusedModels : modelsReport);
    result = Worst(result, PrintReport(report));
    if (database)
        std::cout << report.source << ": " << database->GetItemCount() << " items in "
                  << database->Categories().size() << " categories\n";
    return result;
}

int CheckSoundsAndPalette() {
    CatalogueReport sounds, palette;
    ReadSoundBankFile(ShippedSoundBankPath(), sounds);
    ReadTexturePaletteFile(ShippedTexturePalettePath(), palette);
    // Kept in a variable so that the sounds are printed before the palette. As two arguments of
    // one call, the reports could come out in either order.
    const int soundsResult = PrintReport(sounds);
    return Worst(soundsResult, PrintReport(palette));
}

// The surface table against the shipped sound bank's clip names (effect templates are
// checked when the game installs, where the templates exist).
int CheckSurfaces() {
    CatalogueReport sounds, report;
    // This has to run before the surfaces are loaded: the clipExists check below asks AudioClips
    // for names and takes nothing from this call directly.
    LoadSoundBank(ShippedSoundBankPath(), sounds);  // its own problems are the sound check's
    SurfaceNameChecks checks;
    checks.clipExists = [](std::string_view name) { return AudioClips::Has(name); };
    const auto table = LoadSurfaceCatalogue(ShippedSurfaceCataloguePath(), report, checks);
    std::cout << report.ToText();
    if (table) std::cout << report.source << ": " << table->m_Surfaces.size() << " surfaces\n";
    return Severity(report);
}

// Stands by itself: no other catalogue is loaded or passed in, unlike the checks for start items,
// loot, pieces and guidance.
int CheckCreatures(const std::string& path) {
    CatalogueReport report;
    const auto catalogue = LoadCreatureCatalogue(path, report);
    std::cout << report.ToText();
    if (catalogue) std::cout << report.source << ": " << catalogue->kinds.size() << " creature kinds\n";
    return Severity(report);
}

// The start items, checked against the shipped item catalogue.
int CheckStartupItems(const std::string& path) {
    CatalogueReport itemsReport;
    // Problems in the item catalogue go to itemsReport, which is not printed here; CheckItems is
    // where they are shown.
    const auto database = LoadItemCatalogue(ShippedItemCataloguePath(), itemsReport);
    CatalogueReport report;
    const StartupItemsData start = LoadStartupItems(path, database.get(), report);
    std::cout << report.ToText();
    // LoadStartupItems returns a value and not a pointer, so there is no null to test. The absence
    // of errors decides whether the counts are printed.
    if (!report.HasErrors())
        std::cout << report.source << ": " << start.inventory.size() << " inventory and "
                  << start.hotbar.size() << " hotbar entries\n";
    return Severity(report);
}

bool IsStartupFile(const std::string& file) {
    return file.substr(file.find_last_of("/\\") + 1) == "startup.json";
}

// Loot tables, mineable kinds and containers, checked against the shipped item catalogue.
int CheckLoot(const std::string& path) {
    CatalogueReport itemsReport;
    const auto database = LoadItemCatalogue(ShippedItemCataloguePath(), itemsReport);
    // LoadLootCatalogue takes the database by reference, so there is nothing to pass without one.
    // The item report is printed instead, and its severity becomes the result.
    if (!database) return PrintReport(itemsReport);
    CatalogueReport report;
    const auto catalogue = LoadLootCatalogue(path, *database, report);
    std::cout << report.ToText();
    if (catalogue)
        std::cout << report.source << ": " << catalogue->tables.size() << " loot tables, "
                  << catalogue->mineables.size() << " mineable kinds, " << catalogue->containers.size()
                  << " containers\n";
    return Severity(report);
}

bool IsLootCatalogueFile(const std::string& path) {
    const std::string name = path.substr(path.find_last_of("/\\") + 1);
    return name == "loot.json";
}

// The building pieces, checked against the shipped item catalogue.
int CheckPieces(const std::string& path) {
    CatalogueReport itemsReport;
    const auto items = LoadItemCatalogue(ShippedItemCataloguePath(), itemsReport);
    CatalogueReport report;
    report.source = "pieces.json";
    const auto catalogue = LoadPieceCatalogue(path, report, items.get());
    std::cout << report.ToText();
    if (catalogue) std::cout << report.source << ": " << catalogue->pieces.size() << " pieces\n";
    return Severity(report);
}

// The hints and first goals, checked against the shipped items and pieces.
int CheckGuidance(const std::string& path) {
    CatalogueReport itemsReport, piecesReport;
    // Items come first because the pieces are loaded against them, and the guidance checks then
    // use both. The reports of these two loads are not printed; only guidance problems count here.
    const std::shared_ptr<const ItemDatabase> items =
        LoadItemCatalogue(ShippedItemCataloguePath(), itemsReport);
    const std::shared_ptr<const PieceCatalogue> pieces =
        LoadPieceCatalogue(ShippedPieceCataloguePath(), piecesReport, items.get());
    CatalogueReport report;
    report.source = "guidance.json";
    const auto data = LoadGuidanceCatalogue(path, report, GuidanceChecksFor(items, pieces));
    std::cout << report.ToText();
    if (data)
        std::cout << report.source << ": " << data->Hints.size() << " hints, " << data->Goals.size()
                  << " goals\n";
    return Severity(report);
}

// The player's needs: numbers within their ranges.
int CheckVitals(const std::string& path) {
    CatalogueReport report;
    report.source = "vitals.json";
    // The loaded numbers are not used, since the report alone decides the result. There is no
    // count line either.
    LoadVitalsData(path, report);
    std::cout << report.ToText();
    return Severity(report);
}

int Check(const std::string& file) {
    int result = 0;
    if (file.empty()) {
        // Every file the game reads at start; errors in any outrank warnings in the others.
        result = CheckInput(ShippedInputCataloguePath());
        // The call sits inside Worst's arguments, so it runs even after an earlier error and one
        // run shows the problems of every group. If the items give 2 and the loot then gives 1,
        // the result becomes 1 and stays 1. Sounds, palette and surfaces are checked only in this
        // branch.
        result = Worst(result, CheckSoundsAndPalette());
        result = Worst(result, CheckItems(ShippedItemCataloguePath(), true));
        result = Worst(result, CheckCreatures(ShippedCreatureCataloguePath()));
        result = Worst(result, CheckStartupItems(ShippedStartupItemsPath()));
        result = Worst(result, CheckSurfaces());
        result = Worst(result, CheckLoot(ShippedLootCataloguePath()));
        result = Worst(result, CheckPieces(ShippedPieceCataloguePath()));
        result = Worst(result, CheckGuidance(ShippedGuidanceCataloguePath()));
        result = Worst(result, CheckVitals(ShippedVitalsDataPath()));
    } else if (IsInputFile(file)) {
        result = CheckInput(file);
    } else if (IsStartupFile(file)) {
        result = CheckStartupItems(file);
    } else if (IsLootCatalogueFile(file)) {
        result = CheckLoot(file);
    } else {
        // A catalogue holding "creatures" is a creature catalogue, else an item catalogue.
        const std::string name = file.substr(file.find_last_of("/\\") + 1);
        // The fixed names are tried first, so IsCreatureCatalogueFile is asked only about files
        // with none of them.
        if (name == "pieces.json")
            result = CheckPieces(file);
        else if (name == "guidance.json")
            result = CheckGuidance(file);
        else if (name == "vitals.json")
            result = CheckVitals(file);
        else
            result = IsCreatureCatalogueFile(file) ? CheckCreatures(file) : CheckItems(file, false);
    }
    std::cout.flush();
    return result;
}

int Items(const std::string& file) {
    CatalogueReport report;
    const auto database = LoadItemCatalogue(PathOrShipped(file), report);
    // Problems go to stderr so that stdout holds nothing but item lines and can be piped. Warnings
    // do not change the exit code here: if a database came back the result is 0, where Check would
    // return 2.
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
    // Shared ownership, because the callbacks run after this function has returned. The options
    // write into this string and both lambdas keep it alive. The two subcommands can share it
    // since exactly one of them is required; it stays empty when no FILE is given, which selects
    // the shipped data.
    auto file = std::make_shared<std::string>();
    CLI::App* content = app.add_subcommand("content", "Check and list the game's authored data");
    content->require_subcommand(1);

    auto* check =
        content->add_subcommand("check",
                                "Check the shipped data (input, sounds, palette, models, items, "
                                "creatures, start items, loot, pieces, guidance), or FILE (an input.json, "
                                "a startup.json, a loot.json, a pieces.json, a guidance.json or a "
                                "catalogue)");
    check->add_option("FILE", *file, "A file to check instead of the shipped ones");
    // exitCode is captured by reference, so the caller's variable must still exist when the
    // command line is parsed.
    check->callback([&exitCode, file] { exitCode = Check(*file); });

    auto* items = content->add_subcommand("items", "List id, name, category and stack size of every item");
    items->add_option("FILE", *file, "A catalogue file to list instead of the shipped one");
    items->callback([&exitCode, file] { exitCode = Items(*file); });
}

}  // namespace cw
