#pragma once
// The game's palette (content/data/palette.json): the textures the renderer paints for the
// ground, trees, rocks and placed objects, each a base colour ("rgb", 0..1), a brightness
// noise and optional streaks.

#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/CatalogueReport.h"
#include "engine/render/TexturePaint.h"

namespace cw {

/// The palette's paints; empty when the report has errors.
std::vector<TexturePaint> ParseTexturePalette(std::string_view json, CatalogueReport& report);
/// Reads the palette at `path` (hands it to nobody).
std::vector<TexturePaint> ReadTexturePaletteFile(const std::string& path, CatalogueReport& report);
/// Reads the palette at `path` and hands it to the renderer (SetTexturePaints); false on errors.
bool LoadTexturePalette(const std::string& path, CatalogueReport& report);
/// The path of the palette shipped with the game.
std::string ShippedTexturePalettePath();

}  // namespace cw
