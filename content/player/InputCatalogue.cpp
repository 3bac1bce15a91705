/*
 * Reads the controls from JSON, checks them against each other and gives them out only when the
 * report holds no errors. Buttons are read first, then axes, then the touch layout, which may only
 * refer to buttons already read. Faulty entries are still collected so that one run reports as
 * many problems as it can; the final check in ReadInputCatalogue then withholds the input data.
 */
#include "content/player/InputCatalogue.h"

#include <algorithm>
#include <set>

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "engine/input/KeyCode.h"

namespace cw {

namespace {

constexpr std::string_view kFileName = "input.json";

// A key named by its key-code name ("Space", "LeftShift", "Mouse0", "W"); unknown names are errors.
bool ReadKey(const CatalogueEntry& e, std::string_view field, KeyCode& out, Need need) {
    std::string name;
    // False means only that no key was read: an absent optional key ends here as well. The target
    // is written on success alone, so the caller's default survives.
    if (!e.NonEmptyText(field, name, need)) return false;
    const KeyCode key = KeyCodeFromName(name);
    if (key == KeyCode::None) {
        e.Error(field, "unknown key '" + name + "'");
        return false;
    }
    out = key;
    return true;
}

// The entry is added even if a field failed. Its name can then still be found by the touch buttons
// and the required-name check, which avoids follow-up errors about a button that is in the file.
void ReadButtons(const CatalogueEntry& file, InputData& data) {
    file.EachEntry(
        "buttons", "button",
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"name", "key", "alternateKey"});
            InputData::Button button("");
            e.NonEmptyText("name", button.m_ButtonName, Need::Required);
            ReadKey(e, "key", button.m_Key, Need::Required);
            ReadKey(e, "alternateKey", button.m_AlternateKey, Need::Optional);
            data.m_Buttons.push_back(button);
        },
        Need::Required);
}

void ReadAxes(const CatalogueEntry& file, InputData& data) {
    file.EachEntry(
        "axes", "axis",
        [&](const CatalogueEntry& e, size_t) {
            e.CheckKnown({"name", "type", "engineAxis", "positiveKey", "negativeKey", "normalize"});
            InputData::Axis axis("", ET::StandaloneAxisType::Engine);
            e.NonEmptyText("name", axis.m_AxisName, Need::Required);
            std::string type;
            e.Text("type", type, Need::Required);
            // The type decides which fields are required. The fields of the other kind are known
            // names and so pass CheckKnown, but they aren't read: a "positiveKey" on an "Engine"
            // axis has no effect.
            if (type == "Engine") {
                axis.m_AxisType = ET::StandaloneAxisType::Engine;
                e.NonEmptyText("engineAxis", axis.m_EngineAxisName, Need::Required);
            } else if (type == "Custom") {
                axis.m_AxisType = ET::StandaloneAxisType::Custom;
                ReadKey(e, "positiveKey", axis.m_PositiveKey, Need::Required);
                ReadKey(e, "negativeKey", axis.m_NegativeKey, Need::Required);
            } else if (!type.empty()) {
                e.Error("type", "unknown axis type '" + type + "' (expected \"Engine\" or \"Custom\")");
            }
            e.Flag("normalize", axis.m_Normalize);
            data.m_Axes.push_back(axis);
        },
        Need::Required);
}

// Returns false both for an absent field, without a message, and for a bad one, with a message. A
// caller that needs the field has to tell the two apart itself.
bool ReadAnchor(const CatalogueEntry& e, std::string_view field, Vector2& out) {
    const Json* v = e.Find(field);
    if (!v) return false;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        e.Error(field, "must be two numbers [x, y], shares of the screen");
        return false;
    }
    const Vector2 anchor{(*v)[0].get<float>(), (*v)[1].get<float>()};
    // Written as a negated "inside" test so that a NaN, for which every comparison is false, is
    // refused too.
    if (!(anchor.x >= 0 && anchor.x <= 1 && anchor.y >= 0 && anchor.y <= 1)) {
        e.Error(field, "must lie on the screen (each between 0 and 1)");
        return false;
    }
    out = anchor;
    return true;
}

void ReadTouch(const CatalogueEntry& file, const InputData& data, TouchLayout& touch) {
    file.Child("touch", [&](const CatalogueEntry& t) {
        t.CheckKnown({"stick", "stickRange", "lookFrom", "lookSensitivity", "buttons"});
        // The stick's place is optional: without the field the layout's default of (0.13, 0.25)
        // stays.
        ReadAnchor(t, "stick", touch.stickAnchor);
        t.Float("stickRange", touch.stickRange, Need::Optional, 8, 400);
        t.Float("lookFrom", touch.lookFrom, Need::Optional, 0, 1);
        t.Float("lookSensitivity", touch.lookSensitivity, Need::Optional, 0.001f, 100);
        t.Each("buttons", [&](const CatalogueEntry& b, size_t) {
            b.CheckKnown({"input", "label", "at", "size"});
            TouchButtonLayout button;
            if (b.NonEmptyText("input", button.input, Need::Required)) {
                // The comparison is exact, so "jump" doesn't match a button named "Jump". Axis
                // names aren't accepted here.
                const bool known =
                    std::any_of(data.m_Buttons.begin(), data.m_Buttons.end(),
                                [&](const InputData::Button& k) { return k.m_ButtonName == button.input; });
                if (!known) b.Error("input", "names no button of the file: '" + button.input + "'");
            }
            // Set before the label is read, so a button without its own label shows the name of
            // its input.
            button.label = button.input;
            b.Text("label", button.label);
            // A malformed position was already reported by ReadAnchor; the second test limits this
            // message to an absent one.
            if (!ReadAnchor(b, "at", button.anchor) && !b.Find("at")) b.Error("at", "needs [x, y]");
            b.Float("size", button.size, Need::Optional, 16, 400);
            touch.buttons.push_back(button);
        });
    });
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the reference may be
// kept. It mixes buttons and axes without saying which is which.
const std::vector<std::string>& RequiredInputNames() {
    static const std::vector<std::string> names{
        "Horizontal",   "Vertical",      "Mouse X",          "Mouse Y",        "Interact",
        "Jump",         "Run",           "Crouch",           "Attack",         "Aim",
        "Place Object", "Rotate Object", "Select Buildable", "Open Inventory", "Mouse ScrollWheel"};
    return names;
}

namespace {

InputCatalogue ReadInputCatalogue(const Json& root, CatalogueReport& report) {
    InputCatalogue result;
    CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
    // Without an object at the top there are no fields to read; the result goes back with null
    // data and the default touch layout.
    if (!file.IsObject()) return result;
    file.CheckKnown({"inputType", "buttons", "axes", "touch"});

    auto data = std::make_shared<InputData>();
    // Preset so that a file without "inputType" counts as "Standalone", which leaves the input
    // type of the new data as constructed.
    std::string type = "Standalone";
    file.Text("inputType", type);
    if (type == "Mobile")
        data->m_InputType = ET::InputType::Mobile;
    else if (type != "Standalone")
        file.Error("inputType", "unknown input type '" + type + "'");
    ReadButtons(file, *data);
    ReadAxes(file, *data);
    // Has to follow ReadButtons, or each touch button would be reported as naming no button.
    ReadTouch(file, *data, result.touch);

    // Lookups take the first of a name: a second one is never read.
    std::set<std::string> seen;
    // Unnamed entries are skipped, as they would otherwise count as duplicates of each other. The
    // set is carried on into the axes, so an axis that repeats a button's name gets the warning
    // too.
    for (const InputData::Button& b : data->m_Buttons)
        if (!b.m_ButtonName.empty() && !seen.insert(b.m_ButtonName).second)
            report.AddFileProblem(CatalogueSeverity::Warning, "buttons",
                                  "duplicate name '" + b.m_ButtonName + "'; only the first is read");
    for (const InputData::Axis& a : data->m_Axes)
        if (!a.m_AxisName.empty() && !seen.insert(a.m_AxisName).second)
            report.AddFileProblem(CatalogueSeverity::Warning, "axes",
                                  "duplicate name '" + a.m_AxisName + "'; only the first is read");
    // A required name is satisfied by a button or an axis, since both went into the same set. The
    // check runs over the whole list, so several missing names are reported together.
    for (const std::string& name : RequiredInputNames())
        if (!seen.count(name))
            report.AddFileProblem(CatalogueSeverity::Error, "",
                                  "the game reads '" + name + "', which is missing");

    // Warnings such as duplicates don't withhold the data. The touch layout is returned either
    // way, so callers must test the data pointer to know whether reading succeeded.
    if (!report.HasErrors()) result.data = std::move(data);
    return result;
}

}  // namespace

InputCatalogue ParseInputCatalogue(std::string_view json, CatalogueReport& report) {
    // Makes the messages name the input file when the report has no source or still says
    // "items.json"; another source set by the caller is kept.
    if (report.source.empty() || report.source == "items.json") report.source = std::string(kFileName);
    Json root;
    if (!ParseCatalogueJson(json, report, root)) return {};
    return ReadInputCatalogue(root, report);
}

InputCatalogue LoadInputCatalogue(const std::string& path, CatalogueReport& report) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return {};
    return ReadInputCatalogue(root, report);
}

std::string ShippedInputCataloguePath() {
    return ContentDataPath(kFileName);
}

}  // namespace cw
