#pragma once
// The game's sound bank (content/data/sounds.json): the recipe of every clip the game plays,
// registered with the clip library so that `AudioClips::Get("craft_complete")` synthesises it.
// A clip named with "{material}" is made once per material ("footstep_{material}" gives
// "footstep_grass", ...); "variants": N makes N of each, numbered "_1" to "_N".

#include <map>
#include <string>
#include <string_view>

#include "content/catalogue/CatalogueReport.h"
#include "engine/audio/SynthRecipe.h"

namespace cw {

/// Every recipe of the bank by clip name; empty when the report has errors.
std::map<std::string, SynthRecipe> ParseSoundBank(std::string_view json, CatalogueReport& report);
/// Reads the bank file at `path` (registers nothing).
std::map<std::string, SynthRecipe> ReadSoundBankFile(const std::string& path, CatalogueReport& report);
/// Reads the bank file at `path` and registers its recipes with AudioClips (none on errors).
bool LoadSoundBank(const std::string& path, CatalogueReport& report);
/// The path of the bank shipped with the game.
std::string ShippedSoundBankPath();

}  // namespace cw
