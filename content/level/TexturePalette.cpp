/*
 * Turns a JSON list of textures into paints and, on request, hands them to the renderer. Text and
 * file input differ only in how the JSON is obtained; both end in ReadTexturePalette, which
 * collects problems in the caller's report instead of stopping at the first. A palette counts as a
 * whole: one error and no paint is used.
 */
#include "content/level/TexturePalette.h"

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/ContentData.h"

namespace cw {

namespace {

std::vector<TexturePaint> ReadTexturePalette(const Json& root, CatalogueReport& report) {
    std::vector<TexturePaint> paints;
    const CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    file.CheckKnown({"textures"});
    file.EachEntry(
        "textures", "texture",
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"name", "rgb", "noise", "streaks"});
            TexturePaint paint;
            Vector3 rgb(1, 1, 1);
            e.NonEmptyText("name", paint.name, Need::Required);
            // The range is tested only once a vector was read, so a missing or malformed one
            // doesn't get a second message. The limits themselves are allowed: 0 and 1 both pass.
            if (e.Vector("rgb", rgb, Need::Required) &&
                (rgb.x < 0 || rgb.x > 1 || rgb.y < 0 || rgb.y > 1 || rgb.z < 0 || rgb.z > 1))
                e.Error("rgb", "each channel must lie in [0, 1]");
            paint.base = Color(rgb.x, rgb.y, rgb.z, 1);
            e.Float("noise", paint.noise, Need::Optional, 0, 1);
            e.Float("streaks", paint.streaks, Need::Optional, 0, 1);
            // Compares with the entries already read, so the later of two equal names is the one
            // reported.
            for (const TexturePaint& earlier : paints)
                if (earlier.name == paint.name)
                    e.Error("name", "the texture \"" + paint.name + "\" is painted twice");
            paints.push_back(paint);
        },
        Need::Required);
    if (report.HasErrors()) paints.clear();
    return paints;
}

}  // namespace

std::vector<TexturePaint> ParseTexturePalette(std::string_view text, CatalogueReport& report) {
    Json root;
    if (!ParseCatalogueJson(text, report, root)) return {};
    return ReadTexturePalette(root, report);
}

std::vector<TexturePaint> ReadTexturePaletteFile(const std::string& path, CatalogueReport& report) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return {};
    return ReadTexturePalette(root, report);
}

bool LoadTexturePalette(const std::string& path, CatalogueReport& report) {
    std::vector<TexturePaint> paints = ReadTexturePaletteFile(path, report);
    // Asks the report and not the list, so errors it held before the call also count. On failure
    // the renderer keeps the paints it had.
    if (report.HasErrors()) return false;
    SetTexturePaints(std::move(paints));
    return true;
}

std::string ShippedTexturePalettePath() {
    return ContentDataPath("palette.json");
}

}  // namespace cw
