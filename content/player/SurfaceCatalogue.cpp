/*
 * Turns the surface table's JSON into a SurfaceDatabase. Both public readers, one for a file and
 * one for text, parse into a Json tree and hand it to ReadTable, which fills one SurfaceData per
 * entry through ReadBank and ReadEffects and then resolves the default by name. Problems gather in
 * the caller's CatalogueReport instead of stopping the read, so one pass can name several
 * mistakes. The verdict comes at the end: with an error in the report the caller gets null, never
 * a half-filled table.
 */
#include "content/player/SurfaceCatalogue.h"

#include <vector>

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "engine/audio/AudioClips.h"

namespace cw {

namespace {

// One sound bank: {"clips": [...], "volume": [low, high], "pitch": [low, high]}.
void ReadBank(const CatalogueEntry& entry, std::string_view key, SoundPlayer& bank,
              const SurfaceNameChecks& checks) {
    // The outer name `key` picks the bank inside the surface entry, and everything below is read
    // relative to that part, so errors name the bank as well as the field.
    entry.Child(key, [&](const CatalogueEntry& part) {
        part.CheckKnown({"clips", "volume", "pitch"});
        std::vector<std::string> clips;
        part.Texts("clips", clips, Need::Required);
        for (size_t i = 0; i < clips.size(); ++i) {
            // An unset clipExists lets every name through to AudioClips::Get; a set one is asked
            // before the clip is fetched.
            if (checks.clipExists && !checks.clipExists(clips[i])) {
                part.Error("clips[" + std::to_string(i) + "]",
                           "the clip \"" + clips[i] + "\" is not in the sound bank");
                // Skips only this clip, so the remaining names are still checked and reported.
                // With clips a, x, b and x unknown, the error names clips[1] while a and b are
                // added.
                continue;
            }
            bank.m_Sounds.push_back(AudioClips::Get(clips[i]));
        }
        part.Range("volume", bank.m_VolumeRange, Need::Optional, 0, 1);
        part.Range("pitch", bank.m_PitchRange, Need::Optional, 0.1f, 3);
    });
}

void ReadEffects(const CatalogueEntry& entry, std::string_view key, std::vector<std::string>& out,
                 const SurfaceNameChecks& checks) {
    // Unlike the clips, an unknown template name stays in `out`. That does no harm, because its
    // error makes ReadTable drop the whole table.
    entry.Texts(key, out);
    for (size_t i = 0; i < out.size(); ++i)
        if (checks.templateExists && !checks.templateExists(out[i]))
            entry.Error(std::string(key) + "[" + std::to_string(i) + "]",
                        "the effect template \"" + out[i] + "\" does not exist");
}

std::shared_ptr<SurfaceDatabase> ReadTable(const Json& root, CatalogueReport& report,
                                           const SurfaceNameChecks& checks) {
    auto table = std::make_shared<SurfaceDatabase>();
    const CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    file.CheckKnown({"default", "surfaces"});
    file.EachEntry(
        "surfaces", "surface",
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"name", "textures", "footstep", "jump", "land", "bulletImpact", "chop", "hit",
                          "spearPenetration", "arrowPenetration", "bulletDecals", "bulletImpactFX", "chopFX",
                          "hitFX", "penetrable"});
            auto surface = std::make_shared<SurfaceData>();
            e.NonEmptyText("name", surface->m_Name, Need::Required);
            e.Texts("textures", surface->m_Textures, Need::Required);
            ReadBank(e, "footstep", surface->m_FootstepSounds, checks);
            ReadBank(e, "jump", surface->m_JumpSounds, checks);
            ReadBank(e, "land", surface->m_LandSounds, checks);
            ReadBank(e, "bulletImpact", surface->m_BulletImpactSounds, checks);
            ReadBank(e, "chop", surface->m_ChopSounds, checks);
            ReadBank(e, "hit", surface->m_HitSounds, checks);
            ReadBank(e, "spearPenetration", surface->m_SpearPenetrationSounds, checks);
            ReadBank(e, "arrowPenetration", surface->m_ArrowPenetrationSounds, checks);
            ReadEffects(e, "bulletDecals", surface->m_BulletDecals, checks);
            ReadEffects(e, "bulletImpactFX", surface->m_BulletImpactFX, checks);
            ReadEffects(e, "chopFX", surface->m_ChopFX, checks);
            ReadEffects(e, "hitFX", surface->m_HitFX, checks);
            e.Flag("penetrable", surface->m_IsPenetrable);
            // Runs before the new surface joins the table, so an entry is compared with the
            // earlier ones only and never with itself. A duplicate is a warning: both entries stay
            // in the list.
            for (const auto& other : table->m_Surfaces)
                if (other->m_Name == surface->m_Name)
                    e.Warning("name", "another surface is named \"" + surface->m_Name + "\"; the first wins");
            table->m_Surfaces.push_back(std::move(surface));
        },
        Need::Required);
    std::string defaultName;
    if (file.NonEmptyText("default", defaultName, Need::Required)) {
        for (const auto& surface : table->m_Surfaces)
            if (surface->m_Name == defaultName) {
                // Shares the object in the list rather than copying it. Stopping at the first
                // match keeps the rule the duplicate warning states.
                table->m_DefaultSurface = surface;
                break;
            }
        if (!table->m_DefaultSurface)
            file.Error("default", "names \"" + defaultName + "\", which is not one of the surfaces");
    }
    // Looks at the whole report, so errors that were in it before this call also give null. Pass a
    // fresh report for each table.
    if (report.HasErrors()) return nullptr;
    return table;
}

}  // namespace

std::shared_ptr<SurfaceDatabase> LoadSurfaceCatalogue(const std::string& path, CatalogueReport& report,
                                                      const SurfaceNameChecks& checks) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return nullptr;
    return ReadTable(root, report, checks);
}

std::shared_ptr<SurfaceDatabase> ParseSurfaceCatalogue(std::string_view json, std::string source,
                                                       CatalogueReport& report,
                                                       const SurfaceNameChecks& checks) {
    // Set before parsing, so that a syntax error is already reported under this name.
    report.source = std::move(source);
    Json root;
    if (!ParseCatalogueJson(json, report, root)) return nullptr;
    return ReadTable(root, report, checks);
}

std::string ShippedSurfaceCataloguePath() {
    return ContentDataPath("surfaces.json");
}

}  // namespace cw
