#pragma once
// The surface table (content/data/surfaces.json): each surface's textures, its sound bank
// per kind of event and its effect templates; "default" names the entry that answers when
// nothing matches.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "content/catalogue/CatalogueReport.h"
#include "game/player/surfaces/SurfaceDatabase.h"

namespace cw {

struct SurfaceNameChecks {
    /// Whether a clip of that name exists (the sound bank's).
    std::function<bool(std::string_view)> clipExists;
    /// Whether an effect template of that name exists; unset: template names are not checked.
    std::function<bool(std::string_view)> templateExists;
};

/// The table in `path`, its clips taken from AudioClips; null when the report has errors
/// (unknown clip or template names are errors naming the entry and field).
std::shared_ptr<SurfaceDatabase> LoadSurfaceCatalogue(const std::string& path, CatalogueReport& report,
                                                      const SurfaceNameChecks& checks);
/// The same from text (tests, tools); `source` names it in the report.
std::shared_ptr<SurfaceDatabase> ParseSurfaceCatalogue(std::string_view json, std::string source,
                                                       CatalogueReport& report,
                                                       const SurfaceNameChecks& checks);
/// The path of the table shipped with the game.
std::string ShippedSurfaceCataloguePath();

}  // namespace cw
