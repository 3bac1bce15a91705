/*
 * Turns creature JSON, from text or from a file, into CreatureKind records that carry ready-made
 * goal and action templates. Both entry points end in Read, which passes each creature to
 * ReadKind, and that hands parts, goals and actions to their own readers. Bad fields don't stop
 * the reading: problems are noted through CatalogueEntry and reading goes on, so one run can show
 * several mistakes. Kinds may therefore be half filled until Read looks at the report at the end
 * and drops the whole catalogue on an error. The sound bank has to be loaded before the entries,
 * because clip names are looked up while reading.
 */
#include "content/ai/CreatureCatalogue.h"

#include <algorithm>
#include <fstream>

#include "content/audio/SoundBank.h"
#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/ContentData.h"
#include "engine/audio/AudioClips.h"
#include "engine/math/Vector2.h"
#include "game/ai/Attack.h"
#include "game/ai/AvoidPlayer.h"
#include "game/ai/Chase.h"
#include "game/ai/Eat.h"
#include "game/ai/FindFood.h"
#include "game/ai/Flee.h"
#include "game/ai/KillPlayer.h"
#include "game/ai/Patrol.h"
#include "game/ai/SatisfyHunger.h"
#include "game/core/SoundPlayer.h"

namespace cw {
namespace {

// Shown in the error for an unknown action. It is kept by hand, so a new branch in ReadAction
// needs its name added here too.
constexpr const char* kActionNames = "Chase, Attack, Flee, FindFood, Eat, Patrol";
// The same list for ReadGoal's error text, to be kept in step with its branches.
constexpr const char* kGoalNames = "KillPlayer, AvoidPlayer, SatisfyHunger";

// Two numbers [low, high] with low <= high.
bool ReadRange(const CatalogueEntry& e, std::string_view key, Vector2& out, float min, float max) {
    const Json* v = e.Find(key);
    // An absent range is no error here and leaves the target's default alone; a caller that
    // requires the field has to report that itself, as ReadGoal does for "priority".
    if (!v) return false;
    float a = 0, b = 0;
    std::string problem;
    if (!v->is_array() || v->size() != 2 || !JsonToFloat((*v)[0], a, problem) ||
        !JsonToFloat((*v)[1], b, problem)) {
        e.Error(key, "must be two numbers [low, high]");
        return false;
    }
    // With a >= min, b <= max and a <= b, both numbers lie inside the limits, so two bounds are
    // enough. For limits 0 to 600, [5, 10] passes, [10, 5] fails on the order and [5, 700] on the
    // upper bound. Equal numbers are allowed.
    if (a < min || b > max || a > b) {
        e.Error(key, "must be two numbers from " + std::to_string(min) + " to " + std::to_string(max) +
                         ", low first");
        return false;
    }
    // Written only after every check has passed, so a rejected range never leaves one new number
    // beside one old one.
    out = {a, b};
    return true;
}

// A list of clip names into a sound bank; unknown clips are errors.
void ReadSounds(const CatalogueEntry& e, std::string_view key, SoundPlayer& out) {
    std::vector<std::string> names;
    if (!e.Texts(key, names)) return;
    for (const std::string& name : names) {
        // An unknown name is reported and skipped rather than ending the loop, so every bad name
        // in the list gets its own error.
        if (!AudioClips::Has(name)) {
            e.Error(key, "names the sound \"" + name + "\", which does not exist");
            continue;
        }
        out.m_Sounds.push_back(AudioClips::Get(name));
    }
}

// Reads the waypoint settings shared by FindFood and Patrol. The caller runs CheckKnown first with
// these field names in its list, so a field added here must be added to both of those lists.
void ReadPoints(const CatalogueEntry& e, PointBased& a) {
    e.Flag("urgent", a.m_IsUrgent);
    std::string order = "Sequenced";
    if (e.Text("order", order)) {
        if (order == "Random")
            a.m_PointSequence = ET::PointOrder::Random;
        else if (order != "Sequenced")
            e.Error("order", "must be \"Sequenced\" or \"Random\"");
    }
    // Naming a tag is what switches the action to predefined points; there is no separate field
    // for it in the JSON.
    if (e.NonEmptyText("pointTag", a.m_PointTag)) a.m_UsePredefinedPoints = true;
    e.Int("points", a.m_PointAmount, Need::Optional, 0, 64);
    e.Int("radius", a.m_PointMaxRadius, Need::Optional, 0, 1000);
    // Has to follow the reads of both "pointTag" and "points", since it judges their combined
    // result: an action with neither tagged waypoints nor a point count would have nowhere to go.
    if (!a.m_UsePredefinedPoints && a.m_PointAmount == 0)
        e.Error("points", "is needed (with \"radius\") when no \"pointTag\" names the waypoints");
}

// Makes one action template from its "action" name, for the "actions" list as well as for
// "fallback". Returns null when the name is missing or unknown, with the problem already reported;
// bad settings of a known action are reported too, but the object is still returned.
std::shared_ptr<Action> ReadAction(const CatalogueEntry& e) {
    std::string kind;
    if (!e.NonEmptyText("action", kind, Need::Required)) return nullptr;
    if (kind == "Chase") {
        // Each branch lists only the fields of its own action, so a field that belongs to another
        // one, such as "eatTime" on a Chase, is reported as unknown.
        e.CheckKnown({"action", "initialScream", "scream", "screamInterval"});
        auto a = std::make_shared<Chase>();
        ReadSounds(e, "initialScream", a->m_InitialScreamAudio);
        ReadSounds(e, "scream", a->m_ScreamingAudio);
        ReadRange(e, "screamInterval", a->m_ScreamInterval, 0, 600);
        return a;
    }
    if (kind == "Attack") {
        e.CheckKnown({"action", "minDistance", "interval"});
        auto a = std::make_shared<Attack>();
        e.Float("minDistance", a->m_MinAttackDistance, Need::Optional, 0, 50);
        e.Float("interval", a->m_AttackInterval, Need::Optional, 0.05f, 60);
        return a;
    }
    if (kind == "Flee") {
        e.CheckKnown({"action", "minDistance", "scream", "screamInterval"});
        auto a = std::make_shared<Flee>();
        e.Float("minDistance", a->m_MinFleeDistance, Need::Optional, 0, 500);
        ReadSounds(e, "scream", a->m_ScreamAudio);
        e.Float("screamInterval", a->m_ScreamInterval, Need::Optional, 0, 600);
        return a;
    }
    if (kind == "FindFood") {
        e.CheckKnown({"action", "urgent", "order", "pointTag", "points", "radius"});
        auto a = std::make_shared<FindFood>();
        ReadPoints(e, *a);
        return a;
    }
    if (kind == "Eat") {
        e.CheckKnown({"action", "eatTime"});
        auto a = std::make_shared<Eat>();
        // Unlike the other numeric settings of the actions, this one must be given.
        e.Float("eatTime", a->m_EatTime, Need::Required, 0, 600);
        return a;
    }
    if (kind == "Patrol") {
        e.CheckKnown(
            {"action", "urgent", "order", "pointTag", "points", "radius", "wait", "sounds", "soundInterval"});
        auto a = std::make_shared<Patrol>();
        ReadPoints(e, *a);
        ReadRange(e, "wait", a->m_WaitTime, 0, 3600);
        ReadSounds(e, "sounds", a->m_Audio);
        e.Float("soundInterval", a->m_AudioPlayInterval, Need::Optional, 0, 3600);
        return a;
    }
    // Reached only when no branch above returned, so every new action has to return from its own
    // branch.
    e.Error("action", "is \"" + kind + "\"; the actions are " + kActionNames);
    return nullptr;
}

// Makes one goal template with its priority range. Like ReadAction, it returns null only when the
// goal's name is missing or unknown.
std::shared_ptr<Goal> ReadGoal(const CatalogueEntry& e) {
    e.CheckKnown({"goal", "priority"});
    std::string kind;
    if (!e.NonEmptyText("goal", kind, Need::Required)) return nullptr;
    std::shared_ptr<Goal> goal;
    if (kind == "KillPlayer")
        goal = std::make_shared<KillPlayer>();
    else if (kind == "AvoidPlayer")
        goal = std::make_shared<AvoidPlayer>();
    else if (kind == "SatisfyHunger")
        goal = std::make_shared<SatisfyHunger>();
    else {
        e.Error("goal", "is \"" + kind + "\"; the goals are " + kGoalNames);
        return nullptr;
    }
    // ReadRange keeps silent about an absent field, so the missing case is reported here. When the
    // field is present but malformed, only ReadRange complains, and the same mistake is not
    // reported twice.
    if (!e.Find("priority")) e.Error("priority", "needs two numbers [not pressing, pressing]");
    ReadRange(e, "priority", goal->m_PriorityRange, -1000, 1000);
    return goal;
}

// Appends one body part to the kind. The part is added even after errors, which is harmless to
// callers because Read then returns no catalogue.
void ReadPart(const CatalogueEntry& e, CreatureKind& kind) {
    e.CheckKnown({"name", "shape", "role", "position", "size", "pivot", "colour", "phase"});
    CreaturePart part;
    e.NonEmptyText("name", part.name, Need::Required);
    if (e.Text("shape", part.shape) && part.shape != "box" && part.shape != "sphere" &&
        part.shape != "capsule" && part.shape != "cylinder")
        e.Error("shape", "must be \"box\", \"sphere\", \"capsule\" or \"cylinder\"");
    if (e.Text("role", part.role) && part.role != "body" && part.role != "head" && part.role != "leg" &&
        part.role != "tail")
        e.Error("role", "must be \"body\", \"head\", \"leg\" or \"tail\"");
    e.Vector("position", part.position, Need::Required);
    // The size test runs only when a size was read, so a part without one keeps the default of 1
    // by 1 by 1. Zero is refused as well as negative numbers.
    if (e.Vector("size", part.size) && (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0))
        e.Error("size", "must be three numbers above 0");
    // Set before "pivot" is read, so a part without its own pivot turns about its centre. This
    // must stay after "position" is read, or the default pivot would be the origin.
    part.pivot = part.position;
    e.Vector("pivot", part.pivot);
    e.Colour("colour", part.colour);
    e.Float("phase", part.phase, Need::Optional, 0, 1);
    kind.parts.push_back(std::move(part));
}

// Reads one creature. Optional fields that are absent keep the defaults written in CreatureKind,
// so changing a default there changes every creature that leaves the field out.
CreatureKind ReadKind(const CatalogueEntry& e) {
    e.CheckKnown({"name", "health", "height", "parts", "movement", "senses", "hunger", "attack", "death",
                  "goals", "actions", "fallback", "intervals"});
    CreatureKind kind;
    e.NonEmptyText("name", kind.name, Need::Required);
    e.Float("health", kind.health, Need::Optional, 1, 100000);
    e.Float("height", kind.height, Need::Optional, 0.2f, 10);
    e.Each(
        "parts", [&](const CatalogueEntry& p, size_t) { ReadPart(p, kind); }, Need::Required);
    e.Child(
        "movement",
        [&](const CatalogueEntry& m) {
            m.CheckKnown({"walkSpeed", "runSpeed", "radius", "stoppingDistance"});
            m.Float("walkSpeed", kind.walkSpeed, Need::Required, 0, 50);
            m.Float("runSpeed", kind.runSpeed, Need::Required, 0, 50);
            m.Float("radius", kind.radius, Need::Optional, 0.05f, 5);
            m.Float("stoppingDistance", kind.stoppingDistance, Need::Optional, 0, 50);
        },
        Need::Required);
    e.Child("senses", [&](const CatalogueEntry& s) {
        s.CheckKnown({"searchDelay", "viewRadius", "viewAngle", "hearRange", "eyesHeight"});
        s.Float("searchDelay", kind.searchDelay, Need::Optional, 0, 60);
        s.Int("viewRadius", kind.viewRadius, Need::Optional, 0, 1000);
        s.Int("viewAngle", kind.viewAngle, Need::Optional, 0, 360);
        s.Int("hearRange", kind.hearRange, Need::Optional, 0, 10000);
        s.Float("eyesHeight", kind.eyesHeight, Need::Optional, 0, 10);
    });
    e.Child("hunger", [&](const CatalogueEntry& h) {
        h.CheckKnown({"regenerationTime"});
        h.Float("regenerationTime", kind.hungerTime, Need::Required, 0, 1e6f);
    });
    e.Child("attack", [&](const CatalogueEntry& a) {
        a.CheckKnown({"hitDamage", "maxDistance", "sounds"});
        a.Float("hitDamage", kind.hitDamage, Need::Optional, 0, 100000);
        a.Float("maxDistance", kind.maxAttackDistance, Need::Optional, 0, 50);
        // The names are kept as text in the kind and only checked here; BuildCreature turns them
        // into clips later. Action sounds differ: ReadSounds stores the clips themselves.
        if (a.Texts("sounds", kind.attackSounds))
            for (const std::string& s : kind.attackSounds)
                if (!AudioClips::Has(s))
                    a.Error("sounds", "names the sound \"" + s + "\", which does not exist");
    });
    e.Child("death", [&](const CatalogueEntry& d) {
        d.CheckKnown({"sounds", "corpseTime"});
        d.Float("corpseTime", kind.corpseTime, Need::Optional, 0, 1e5f);
        if (d.Texts("sounds", kind.deathSounds))
            for (const std::string& s : kind.deathSounds)
                if (!AudioClips::Has(s))
                    d.Error("sounds", "names the sound \"" + s + "\", which does not exist");
    });
    e.Child("intervals", [&](const CatalogueEntry& i) {
        i.CheckKnown({"plan", "goalCheck"});
        i.Float("plan", kind.planInterval, Need::Optional, 0, 600);
        i.Float("goalCheck", kind.goalInterval, Need::Optional, 0, 600);
    });
    e.Each(
        "goals",
        [&](const CatalogueEntry& g, size_t) {
            // A null goal has already been reported and is left out, so the list never holds null
            // pointers.
            if (auto goal = ReadGoal(g)) kind.goals.push_back(std::move(goal));
        },
        Need::Required);
    e.Each(
        "actions",
        [&](const CatalogueEntry& a, size_t) {
            if (auto action = ReadAction(a)) kind.actions.push_back(std::move(action));
        },
        Need::Required);
    // The fallback uses the same reader and the same names as the listed actions. It stays null
    // when the creature has none.
    e.Child("fallback", [&](const CatalogueEntry& f) { kind.fallback = ReadAction(f); });
    // An empty array is a separate case from a missing field, so it gets its own message here, as
    // do empty "actions" and "parts". A value that is not an array is passed over by these checks.
    if (const Json* goals = e.Find("goals"); goals && goals->is_array() && goals->empty())
        e.Error("goals", "must name at least one goal (a creature without goals never acts)");
    if (const Json* actions = e.Find("actions"); actions && actions->is_array() && actions->empty())
        e.Error("actions", "must name at least one action (a creature without actions never acts)");
    if (const Json* parts = e.Find("parts"); parts && parts->is_array() && parts->empty())
        e.Error("parts", "must hold at least one part");
    return kind;
}

// The creatures' sounds are clips of the game's sound bank. A catalogue read on its own (the
// content check, a test) loads the bank first, once, so that the names can be checked.
void EnsureSoundBank() {
    // A static local is initialised once, on the first call, even if several threads arrive
    // together; later calls cost next to nothing.
    static const bool loaded = [] {
        // The bank gets a report of its own, so its findings don't count among the creature
        // catalogue's errors.
        CatalogueReport bank;
        return LoadSoundBank(ShippedSoundBankPath(), bank);
    }();
    (void)loaded;
}

std::shared_ptr<CreatureCatalogue> Read(const Json& root, CatalogueReport& report) {
    EnsureSoundBank();
    CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    file.CheckKnown({"creatures"});
    auto catalogue = std::make_shared<CreatureCatalogue>();
    file.EachEntry(
        "creatures", "creature",
        [&](const CatalogueEntry& e, size_t) {
            CreatureKind kind = ReadKind(e);
            // Compared before the kind is added, or each creature would find itself. Nameless
            // creatures are skipped, as their missing name is already an error and two of them
            // would otherwise also be called duplicates.
            if (!kind.name.empty() && catalogue->Find(kind.name))
                e.Error("name", "is used by an earlier creature");
            catalogue->kinds.push_back(std::move(kind));
        },
        Need::Required);
    // The report is the caller's, so an error already in it when reading starts also leads to null
    // here.
    if (report.HasErrors()) return nullptr;
    return catalogue;
}

}  // namespace

// A linear search that compares case exactly. The pointer leads into `kinds`, so it must not be
// kept across anything that adds to or reorders that vector.
const CreatureKind* CreatureCatalogue::Find(std::string_view name) const {
    for (const CreatureKind& kind : kinds)
        if (kind.name == name) return &kind;
    return nullptr;
}

std::string CreatureCatalogue::Names() const {
    std::string names;
    // The separator goes in front of every name but the first, so kinds "deer" and "boar" give
    // "deer, boar" with nothing trailing. No kinds give an empty string.
    for (const CreatureKind& kind : kinds) names += (names.empty() ? "" : ", ") + kind.name;
    return names;
}

std::shared_ptr<CreatureCatalogue> ParseCreatureCatalogue(std::string_view json, CatalogueReport& report) {
    // Text has no path of its own, so the report is given a fixed name to show as its source.
    report.source = "creatures.json";
    Json root;
    if (!ParseCatalogueJson(json, report, root)) return nullptr;
    return Read(root, report);
}

std::shared_ptr<CreatureCatalogue> LoadCreatureCatalogue(const std::string& path, CatalogueReport& report) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return nullptr;
    return Read(root, report);
}

bool IsCreatureCatalogueFile(const std::string& path) {
    std::ifstream in(path);
    // With exceptions switched off, an unreadable file or broken JSON gives a discarded value,
    // which is not an object, so the answer is simply false and nothing is reported.
    const Json root = Json::parse(in, nullptr, false);
    return root.is_object() && root.contains("creatures");
}

std::string ShippedCreatureCataloguePath() {
    return ContentDataPath("creatures.json");
}

}  // namespace cw
