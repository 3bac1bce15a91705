#pragma once
// The newcomer's hints and first goals as authored data (content/data/guidance.json). Every
// problem names the file, the entry and the field: unknown words for happenings and
// conditions, ids used twice, an "after" that names no goal, names of items or pieces the
// game does not have.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/catalogue/CatalogueReport.h"
#include "game/guidance/GuidanceData.h"

namespace cw {

class ItemDatabase;
struct PieceCatalogue;

/// What the names in the file are checked against (an empty check accepts every name).
struct GuidanceNameChecks {
    std::function<bool(std::string_view)> itemExists;
    std::function<bool(std::string_view)> pieceExists;
};

/// Checks against these (either may be null: its names are then not checked).
GuidanceNameChecks GuidanceChecksFor(std::shared_ptr<const ItemDatabase> items,
                                     std::shared_ptr<const PieceCatalogue> pieces);

/// Null when the file has errors.
std::shared_ptr<GuidanceData> ParseGuidanceCatalogue(std::string_view json, CatalogueReport& report,
                                                     const GuidanceNameChecks& checks = {});
std::shared_ptr<GuidanceData> LoadGuidanceCatalogue(const std::string& path, CatalogueReport& report,
                                                    const GuidanceNameChecks& checks = {});
std::string ShippedGuidanceCataloguePath();

}  // namespace cw
