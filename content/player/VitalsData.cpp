/*
 * Reads the player's vitals tuning from JSON and copies it onto a PlayerVitals component. Parsing
 * and loading both end in Read, which starts from a VitalsData holding its defaults and overwrites
 * the fields it finds, each within a range. Problems go to the caller's report while a usable
 * struct comes back in any case. ApplyVitalsData is a separate step, so the caller can look at the
 * report before touching the player.
 */
#include "content/player/VitalsData.h"

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "game/player/vitals/PlayerVitals.h"

namespace cw {

namespace {
// Serves both as the shipped file's name and as the source named in reports on parsed text.
constexpr const char* kFileName = "vitals.json";
// Large enough for any sane tuning, small enough that a typo (a rate of 1e9) is caught.
constexpr float kMaxRate = 1000, kMaxSeconds = 3600;

void ReadRegeneration(const CatalogueEntry& e, VitalsData::Regeneration& out) {
    e.CheckKnown({"pause", "speed"});
    e.Float("pause", out.pause, Need::Optional, 0.0f, kMaxSeconds);
    e.Float("speed", out.speed, Need::Optional, 0.0f, kMaxRate);
}

// Shared by thirst and hunger, so a field added here is accepted for both.
void ReadNeed(const CatalogueEntry& e, VitalsData::Depletion& out) {
    e.CheckKnown({"depletionRate", "damage", "damagePeriod"});
    e.Float("depletionRate", out.depletionRate, Need::Optional, 0.0f, kMaxRate);
    e.Float("damage", out.damage, Need::Optional, 0.0f, kMaxRate);
    // A period of 0 would hurt every frame: at least a tenth of a second.
    e.Float("damagePeriod", out.damagePeriod, Need::Optional, 0.1f, kMaxSeconds);
}

VitalsData Read(const Json& root, CatalogueReport& report) {
    VitalsData result;
    CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    // A root that is no object yields the plain defaults.
    if (!file.IsObject()) return result;
    file.CheckKnown({"health", "stamina", "thirst", "hunger", "fall"});
    file.Child("health", [&](const CatalogueEntry& e) {
        e.CheckKnown({"regeneration", "resistance"});
        e.Child("regeneration", [&](const CatalogueEntry& r) { ReadRegeneration(r, result.health); });
        // A fraction, hence the limit of 1 where the other health numbers use the wide bounds.
        e.Float("resistance", result.resistance, Need::Optional, 0.0f, 1.0f);
    });
    file.Child("stamina", [&](const CatalogueEntry& e) {
        e.CheckKnown({"regeneration", "runCost", "jumpCost"});
        e.Child("regeneration", [&](const CatalogueEntry& r) { ReadRegeneration(r, result.stamina); });
        e.Float("runCost", result.runCost, Need::Optional, 0.0f, kMaxRate);
        e.Float("jumpCost", result.jumpCost, Need::Optional, 0.0f, 100.0f);
    });
    file.Child("thirst", [&](const CatalogueEntry& e) { ReadNeed(e, result.thirst); });
    file.Child("hunger", [&](const CatalogueEntry& e) { ReadNeed(e, result.hunger); });
    file.Child("fall", [&](const CatalogueEntry& e) {
        e.CheckKnown({"minSpeed", "maxSpeed"});
        e.Float("minSpeed", result.minFallSpeed, Need::Optional, 0.0f, kMaxRate);
        // The loss divides by it.
        e.Float("maxSpeed", result.maxFallSpeed, Need::Optional, 0.1f, kMaxRate);
    });
    return result;
}

void ApplyRegeneration(const VitalsData::Regeneration& from, StatRegenData& to) {
    to.m_Pause = from.pause;
    to.m_Speed = from.speed;
}

void ApplyNeed(const VitalsData::Depletion& from, StatDepleter& to) {
    to.m_DepletionRate = from.depletionRate;
    to.m_Damage = from.damage;
    to.m_DamagePeriod = from.damagePeriod;
}
}  // namespace

VitalsData ParseVitalsData(std::string_view json, CatalogueReport& report) {
    // Replaces only an empty source or "items.json"; any other name set by the caller stays, so
    // its messages point at the caller's text.
    if (report.source.empty() || report.source == "items.json") report.source = kFileName;
    Json root;
    // Text that cannot be parsed gives the same defaults as an empty object. Only the report tells
    // the two apart, so check it before applying the result.
    if (!ParseCatalogueJson(json, report, root)) return {};
    return Read(root, report);
}

VitalsData LoadVitalsData(const std::string& path, CatalogueReport& report) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return {};
    return Read(root, report);
}

std::string ShippedVitalsDataPath() {
    return ContentDataPath(kFileName);
}

// Writes every field of VitalsData, whether or not the JSON named it. A field left out there
// arrives as the default in VitalsData and replaces what the component held, so a changed default
// in that struct reaches the player too.
void ApplyVitalsData(const VitalsData& data, PlayerVitals& vitals) {
    ApplyRegeneration(data.health, vitals.m_HealthRegeneration);
    vitals.m_Resistance = data.resistance;
    ApplyRegeneration(data.stamina, vitals.m_StaminaRegeneration);
    vitals.m_StaminaDepletionRate = data.runCost;
    vitals.m_JumpStaminaTake = data.jumpCost;
    ApplyNeed(data.thirst, vitals.m_ThirstDepletion);
    ApplyNeed(data.hunger, vitals.m_HungerDepletion);
    vitals.m_MinFallSpeed = data.minFallSpeed;
    vitals.m_MaxFallSpeed = data.maxFallSpeed;
}

}  // namespace cw
