/*
 * Turns the guidance JSON into goals and hints, checking every entry on the way. Parsing from text
 * and loading from a path differ only in how they get the JSON root; both hand it to Read, which
 * reads goals, then hints, and uses ReadTriggers for the happenings of either. Problems are
 * gathered in the caller's report instead of stopping at the first, and the data is handed out
 * only if that report holds no error at the end. The name checks are passed down as functions, so
 * the reader itself needs neither the item database nor the pieces.
 */
#include "content/guidance/GuidanceCatalogue.h"

#include <set>
#include <vector>

#include "content/building/PieceCatalogue.h"
#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {

constexpr const char* kFileName = "guidance.json";

// Names become store keys: plain lower-case words.
bool IsPlainName(const std::string& name) {
    // An empty name would pass the loop below, so it is refused first. "first-axe2" is accepted;
    // "First axe" fails at its capital F.
    if (name.empty()) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
    return true;
}

// Whether a happening may carry a "what" list; an event not listed here makes ReadTriggers reject
// a trigger that names something.
bool TakesNames(GuidanceEvent event) {
    switch (event) {
        case GuidanceEvent::Gathered:
        case GuidanceEvent::Crafted:
        case GuidanceEvent::PickedUp:
        case GuidanceEvent::Placed:
        case GuidanceEvent::Chopped:
            return true;
        default:
            return false;
    }
}

// Appends the list under `key` to `out`. An entry with a missing or unknown event, or with names
// its event cannot take, is reported and dropped, and reading goes on with the next.
void ReadTriggers(const CatalogueEntry& owner, const char* key, std::vector<GuidanceTrigger>& out,
                  const GuidanceNameChecks& checks) {
    owner.Each(
        key,
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"event", "what"});
            std::string word;
            if (!e.NonEmptyText("event", word, Need::Required)) return;
            const auto event = GuidanceEventFromName(word);
            if (!event) return e.Error("event", "'" + word + "' is not one of " + GuidanceEventNames());
            GuidanceTrigger trigger;
            trigger.Event = *event;
            e.Texts("what", trigger.What);
            if (!trigger.What.empty() && !TakesNames(*event))
                return e.Error("what", "\"" + word + "\" concerns nothing named");
            // Placed names are looked up among the pieces, the others among the items, except
            // those of Chopped, which are accepted unchecked. An unknown name is reported but its
            // trigger is still added; the error keeps the data from being handed out.
            for (const std::string& name : trigger.What) {
                const bool piece = *event == GuidanceEvent::Placed;
                const auto& exists = piece ? checks.pieceExists : checks.itemExists;
                if (*event != GuidanceEvent::Chopped && exists && !exists(name))
                    e.Error("what", std::string(piece ? "no piece" : "no item") + " named '" + name + "'");
            }
            out.push_back(std::move(trigger));
        },
        Need::Required);
    // Catches a list that is present but gave no trigger, be it empty or with every entry dropped.
    // A missing key is left to Need::Required above.
    if (out.empty() && owner.Find(key)) owner.Error(key, "must name at least one happening");
}

std::shared_ptr<GuidanceData> Read(const Json& root, CatalogueReport& report,
                                   const GuidanceNameChecks& checks) {
    auto data = std::make_shared<GuidanceData>();
    CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    if (!file.IsObject()) return nullptr;
    file.CheckKnown({"hints", "goals"});
    std::set<std::string> goalNames, hintNames;
    // Goals come before hints whatever their order in the file, because a hint's "after" is
    // checked against the goal names collected here.
    file.EachEntry(
        "goals", "goal",
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"name", "text", "steps"});
            GuidanceGoal goal;
            if (!e.NonEmptyText("name", goal.Id, Need::Required)) return;
            if (!IsPlainName(goal.Id)) e.Error("name", "must be lower-case letters, digits and '-'");
            if (!goalNames.insert(goal.Id).second) e.Error("name", "a second goal named '" + goal.Id + "'");
            e.NonEmptyText("text", goal.Text, Need::Required);
            ReadTriggers(e, "steps", goal.Steps, checks);
            data->Goals.push_back(std::move(goal));
        },
        Need::Required);
    file.EachEntry(
        "hints", "hint",
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"name", "text", "touch", "shows", "after", "done"});
            GuidanceHint hint;
            if (!e.NonEmptyText("name", hint.Id, Need::Required)) return;
            if (!IsPlainName(hint.Id)) e.Error("name", "must be lower-case letters, digits and '-'");
            // Hints and goals have separate name sets, so a hint may share its name with a goal.
            if (!hintNames.insert(hint.Id).second) e.Error("name", "a second hint named '" + hint.Id + "'");
            e.NonEmptyText("text", hint.Text, Need::Required);
            e.NonEmptyText("touch", hint.TouchText);
            std::string word;
            if (e.NonEmptyText("shows", word, Need::Required)) {
                const auto condition = GuidanceConditionFromName(word);
                if (condition)
                    hint.Shows = *condition;
                else
                    e.Error("shows", "'" + word + "' is not one of " + GuidanceConditionNames());
            }
            if (e.NonEmptyText("after", hint.After) && !goalNames.contains(hint.After))
                e.Error("after", "no goal named '" + hint.After + "'");
            ReadTriggers(e, "done", hint.Done, checks);
            data->Hints.push_back(std::move(hint));
        },
        Need::Required);
    // The whole report counts, so an error the caller's report already held also gives null;
    // warnings alone do not.
    return report.HasErrors() ? nullptr : data;
}

}  // namespace

GuidanceNameChecks GuidanceChecksFor(std::shared_ptr<const ItemDatabase> items,
                                     std::shared_ptr<const PieceCatalogue> pieces) {
    GuidanceNameChecks checks;
    // The lambda holds its own shared pointer, which keeps the database alive as long as the check
    // is. Without a database the function stays empty, and ReadTriggers skips an empty check.
    if (items)
        checks.itemExists = [items](std::string_view name) {
            ItemDataPtr found;
            return items->FindItemByName(name, found);
        };
    if (pieces)
        checks.pieceExists = [pieces](std::string_view name) {
            return pieces->Find(std::string(name)) != nullptr;
        };
    return checks;
}

std::shared_ptr<GuidanceData> ParseGuidanceCatalogue(std::string_view json, CatalogueReport& report,
                                                     const GuidanceNameChecks& checks) {
    // A source name the caller has already set is kept, so problems are reported under that name.
    if (report.source.empty()) report.source = kFileName;
    Json root;
    if (!ParseCatalogueJson(json, report, root)) return nullptr;
    return Read(root, report, checks);
}

std::shared_ptr<GuidanceData> LoadGuidanceCatalogue(const std::string& path, CatalogueReport& report,
                                                    const GuidanceNameChecks& checks) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return nullptr;
    return Read(root, report, checks);
}

std::string ShippedGuidanceCataloguePath() {
    return ContentDataPath(kFileName);
}

}  // namespace cw
