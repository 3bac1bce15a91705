#pragma once
// The shared field reader of content catalogues. A `CatalogueEntry` is one entry of a file (an
// item, a creature, a surface ...) or the file's top level; its readers take one field each,
// check its JSON kind and range, and report what is wrong as `file: error: item "Bow"
// (categories[2].items[0]), field "stackSize": ...`. A reader answers true when it read the
// field; it leaves `out` alone otherwise, so defaults are set before reading. Nothing throws:
// a catalogue reads every field and reports every problem in one pass.
//
//   Json root;
//   if (!LoadCatalogueJson(path, report, root)) return nullptr;
//   CatalogueEntry file = CatalogueEntry::TopLevel(report, root);
//   file.CheckKnown({"creatures"});
//   file.EachEntry("creatures", "creature", [&](const CatalogueEntry& e, size_t) {
//       e.CheckKnown({"name", "speed", "colour"});
//       Creature c;
//       e.Text("name", c.name, Need::Required);
//       e.Float("speed", c.speed, Need::Optional, 0.0f, 50.0f);
//       e.Colour("colour", c.colour);
//       creatures.push_back(c);
//   }, Need::Required);

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/CatalogueReport.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace cw {

enum class Need { Optional, Required };

class CatalogueEntry {
public:
    /// The entry `name` (a `kind`, such as "item") at `location`; problems go to `report`.
    CatalogueEntry(CatalogueReport& report, const Json& object, std::string kind, std::string name,
                   std::string location);
    /// The file's top level: its problems name the field only. `root` that is not an object is reported.
    static CatalogueEntry TopLevel(CatalogueReport& report, const Json& root);

    /// True when the entry is a JSON object (readers of a non-object read nothing).
    bool IsObject() const { return m_object->is_object(); }
    const Json& Object() const { return *m_object; }
    const std::string& Name() const { return m_name; }
    const std::string& Location() const { return m_location; }
    /// The member `key`, null when absent (or when the entry is not an object).
    const Json* Find(std::string_view key) const;
    /// The field as problems name it: the entry's prefix and `key` ("recipe.duration").
    std::string FieldName(std::string_view key) const;

    /// Reports a problem of the field `key` of this entry.
    void Error(std::string_view key, std::string message) const;
    void Warning(std::string_view key, std::string message) const;
    /// Reports a problem of this entry under a field name written out in full.
    void Report(CatalogueSeverity severity, std::string field, std::string message) const;
    /// Reports every member not in `known`, with the closest known name when it looks misspelt.
    void CheckKnown(std::initializer_list<std::string_view> known,
                    CatalogueSeverity severity = CatalogueSeverity::Warning) const;

    bool Text(std::string_view key, std::string& out, Need need = Need::Optional) const;
    /// A text that must not be empty.
    bool NonEmptyText(std::string_view key, std::string& out, Need need = Need::Optional) const;
    bool Flag(std::string_view key, bool& out, Need need = Need::Optional) const;
    /// A whole number within [min, max] (32-bit; larger ones, signed or not, are out of range).
    bool Int(std::string_view key, int32_t& out, Need need = Need::Optional, int32_t min = INT32_MIN,
             int32_t max = INT32_MAX) const;
    /// A finite number within [min, max].
    bool Float(std::string_view key, float& out, Need need = Need::Optional, float min = -FLT_MAX,
               float max = FLT_MAX) const;
    /// A colour written "#RRGGBB" (or "#RGB", "#RRGGBBAA").
    bool Colour(std::string_view key, Color& out, Need need = Need::Optional) const;
    /// Three numbers [x, y, z].
    bool Vector(std::string_view key, Vector3& out, Need need = Need::Optional) const;
    /// An array of texts (a wrong element is reported and skipped).
    bool Texts(std::string_view key, std::vector<std::string>& out, Need need = Need::Optional) const;
    /// `[low, high]`: two numbers within [min, max] with low <= high (x = low, y = high).
    bool Range(std::string_view key, Vector2& out, Need need = Need::Optional, float min = -FLT_MAX,
               float max = FLT_MAX) const;

    /// The member object `key` as a part of this entry (fields "key.member"): `read(part)`.
    template <class Read>
    bool Child(std::string_view key, Read&& read, Need need = Need::Optional) const {
        const Json* v = Member(key, need, "an object");
        if (!v) return false;
        if (!v->is_object()) return Wrong(key, "an object");
        read(Part(*v, FieldName(key)));
        return true;
    }
    /// Each element of the array `key`, an object, as a part of this entry (fields
    /// "key[i].member"): `read(part, i)`. Elements that are not objects are reported.
    template <class Read>
    bool Each(std::string_view key, Read&& read, Need need = Need::Optional) const {
        const Json* v = Member(key, need, "an array");
        if (!v) return false;
        if (!v->is_array()) return Wrong(key, "an array");
        for (size_t i = 0; i < v->size(); ++i) {
            const std::string at = FieldName(key) + "[" + std::to_string(i) + "]";
            if (!(*v)[i].is_object())
                Report(CatalogueSeverity::Error, at, "must be an object");
            else
                read(Part((*v)[i], at), i);
        }
        return true;
    }
    /// Each element of the array `key` as an entry of its own of `kind`, named by its "name"
    /// text (or its place when it has none): `read(entry, i)`. Elements that are not
    /// objects are reported.
    template <class Read>
    bool EachEntry(std::string_view key, std::string kind, Read&& read, Need need = Need::Optional) const {
        const Json* v = Member(key, need, "an array");
        if (!v) return false;
        if (!v->is_array()) return Wrong(key, "an array");
        for (size_t i = 0; i < v->size(); ++i) {
            const std::string at =
                (m_location.empty() ? "" : m_location + ".") + FieldName(key) + "[" + std::to_string(i) + "]";
            const Json& element = (*v)[i];
            const Json* name = element.is_object() && element.contains("name") ? &element["name"] : nullptr;
            const bool named = name && name->is_string() && !name->get<std::string>().empty();
            CatalogueEntry entry(*m_report, element, kind, named ? name->get<std::string>() : at, at);
            if (!element.is_object())
                entry.Error("", "must be an object");
            else
                read(entry, i);
        }
        return true;
    }

private:
    CatalogueEntry Part(const Json& object, std::string prefix) const;
    // The member `key`; null when absent (an error when required: "needs <what>").
    const Json* Member(std::string_view key, Need need, std::string_view what) const;
    // Reports a member of the wrong kind; answers false.
    bool Wrong(std::string_view key, std::string_view what) const;

    CatalogueReport* m_report;
    const Json* m_object;
    std::string m_kind;
    std::string m_name;      // empty for the file's top level
    std::string m_location;  // empty for the file's top level
    std::string m_prefix;    // "recipe." for a part of an entry
};

/// Conversions for values read by hand (a property's payload): false with `problem` set.
bool JsonToInt(const Json& value, int32_t& out, std::string& problem);
bool JsonToFloat(const Json& value, float& out, std::string& problem);
/// The closest of `candidates` to `name` when it looks like a misspelling of it (empty otherwise).
std::string ClosestName(std::string_view name, const std::vector<std::string>& candidates);

}  // namespace cw
