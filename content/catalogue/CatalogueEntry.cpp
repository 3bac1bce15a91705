/*
 * Turns members of a parsed JSON object into typed values and records what is wrong with them in
 * the shared report. A reader first asks Member, which looks the key up and reports a required one
 * that is absent; then it checks the JSON kind and, for numbers, the range. Numbers and vectors
 * are collected in locals and copied to `out` last, so a failed read keeps the caller's default.
 * Problems pass through Report, which stamps them with the entry's kind, name and location. An
 * entry holds pointers to the report and the JSON, so both must outlive it and its parts.
 */
#include "content/catalogue/CatalogueEntry.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "engine/core/NumberText.h"

namespace cw {

namespace {

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Letters to insert, delete, replace or swap with a neighbour to turn `a` into `b` (case aside).
size_t EditDistance(std::string_view a, std::string_view b) {
    // The cast to unsigned char comes first because std::tolower is undefined for negative values,
    // which the bytes of non-ASCII text can be where char is signed.
    auto same = [&](size_t i, size_t j) {
        return std::tolower(static_cast<unsigned char>(a[i])) ==
               std::tolower(static_cast<unsigned char>(b[j]));
    };
    // d[i][j] is the distance between the first i letters of `a` and the first j of `b`. The first
    // column is pure deletion and the first row pure insertion, so both count up from 0.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            d[i][j] =
                std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (same(i - 1, j - 1) ? 0 : 1)});
            // Two neighbours the wrong way round cost one step instead of two: for "naem" and
            // "name", d[4][4] becomes d[2][2] + 1 = 1.
            if (i > 1 && j > 1 && same(i - 1, j - 2) && same(i - 2, j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

CatalogueEntry::CatalogueEntry(CatalogueReport& report, const Json& object, std::string kind,
                               std::string name, std::string location)
    : m_report(&report),
      m_object(&object),
      m_kind(std::move(kind)),
      m_name(std::move(name)),
      m_location(std::move(location)) {}

CatalogueEntry CatalogueEntry::TopLevel(CatalogueReport& report, const Json& root) {
    // The empty kind, name and location mark the top level. A root that is not an object still
    // yields an entry; its lookups find nothing, and Member stays quiet about required fields, so
    // this one error is not followed by a string of others.
    CatalogueEntry file(report, root, "", "", "");
    if (!root.is_object())
        report.AddFileProblem(CatalogueSeverity::Error, "", "the file must hold a JSON object");
    return file;
}

CatalogueEntry CatalogueEntry::Part(const Json& object, std::string prefix) const {
    CatalogueEntry part(*m_report, object, m_kind, m_name, m_location);
    // The prefix replaces this entry's own instead of being added to it: Child and Each pass a
    // name that FieldName has already completed. "recipe" becomes "recipe.", and a part inside it
    // arrives as "recipe.items[0]".
    part.m_prefix = std::move(prefix) + ".";
    return part;
}

const Json* CatalogueEntry::Find(std::string_view key) const {
    if (!m_object->is_object()) return nullptr;
    const auto it = m_object->find(key);
    return it == m_object->end() ? nullptr : &*it;
}

std::string CatalogueEntry::FieldName(std::string_view key) const {
    // An empty key means the part itself, so the trailing dot is dropped: the prefix "recipe."
    // gives "recipe". At the top of an entry the result is empty.
    if (key.empty() && !m_prefix.empty()) return m_prefix.substr(0, m_prefix.size() - 1);
    return m_prefix + std::string(key);
}

void CatalogueEntry::Report(CatalogueSeverity severity, std::string field, std::string message) const {
    CatalogueProblem p;
    p.severity = severity;
    // The top level has no kind of its own and falls back to "item", the default of
    // CatalogueProblem; its empty name and location tell it apart.
    p.kind = m_kind.empty() ? "item" : m_kind;
    p.item = m_name;
    p.location = m_location;
    p.field = std::move(field);
    p.message = std::move(message);
    m_report->problems.push_back(std::move(p));
}

void CatalogueEntry::Error(std::string_view key, std::string message) const {
    Report(CatalogueSeverity::Error, FieldName(key), std::move(message));
}

void CatalogueEntry::Warning(std::string_view key, std::string message) const {
    Report(CatalogueSeverity::Warning, FieldName(key), std::move(message));
}

void CatalogueEntry::CheckKnown(std::initializer_list<std::string_view> known,
                                CatalogueSeverity severity) const {
    if (!m_object->is_object()) return;
    // Copied to strings because ClosestName takes a vector of them. The match below is exact in
    // case, while ClosestName ignores case, so "Name" is unknown here but gets "name" suggested.
    const std::vector<std::string> names(known.begin(), known.end());
    for (const auto& [key, value] : m_object->items()) {
        if (std::find(names.begin(), names.end(), key) != names.end()) continue;
        const std::string closest = ClosestName(key, names);
        std::string message =
            closest.empty() ? "unknown field" : "unknown field (did you mean " + Quote(closest) + "?)";
        message += severity == CatalogueSeverity::Error ? "" : "; it is ignored";
        Report(severity, FieldName(key), std::move(message));
    }
}

const Json* CatalogueEntry::Member(std::string_view key, Need need, std::string_view what) const {
    const Json* v = Find(key);
    // Absence is an error just for an object; otherwise an entry of the wrong kind would add one
    // "missing" line per required field to the error already reported for it.
    if (!v && need == Need::Required && m_object->is_object())
        Error(key, "missing; it must be " + std::string(what));
    return v;
}

bool CatalogueEntry::Wrong(std::string_view key, std::string_view what) const {
    // The constant false lets a reader report and fail in one return statement.
    Error(key, "must be " + std::string(what));
    return false;
}

bool CatalogueEntry::Text(std::string_view key, std::string& out, Need need) const {
    const Json* v = Member(key, need, "a text");
    if (!v) return false;
    if (!v->is_string()) return Wrong(key, "a text");
    out = v->get<std::string>();
    return true;
}

bool CatalogueEntry::NonEmptyText(std::string_view key, std::string& out, Need need) const {
    const Json* v = Member(key, need, "a non-empty text");
    if (!v) return false;
    // The kind is tested before get_ref, which throws when the value is not a string; the readers
    // must not throw.
    if (!v->is_string() || v->get_ref<const std::string&>().empty()) return Wrong(key, "a non-empty text");
    out = v->get<std::string>();
    return true;
}

bool CatalogueEntry::Flag(std::string_view key, bool& out, Need need) const {
    const Json* v = Member(key, need, "true or false");
    if (!v) return false;
    if (!v->is_boolean()) return Wrong(key, "true or false");
    out = v->get<bool>();
    return true;
}

bool CatalogueEntry::Int(std::string_view key, int32_t& out, Need need, int32_t min, int32_t max) const {
    const Json* v = Member(key, need, "a whole number");
    if (!v) return false;
    // Read into a local so that a value outside [min, max] never reaches `out`.
    int32_t read = 0;
    std::string problem;
    if (!JsonToInt(*v, read, problem)) {
        Error(key, problem);
        return false;
    }
    if (read < min || read > max) {
        // An open end is left out of the message: with min 1 and the default max, 0 gives "is 0;
        // it must be at least 1". With both defaults the range check cannot fail, so the wording
        // needs no case for it.
        const std::string range =
            max == INT32_MAX   ? "it must be at least " + std::to_string(min)
            : min == INT32_MIN ? "it must be at most " + std::to_string(max)
                               : "it must lie in [" + std::to_string(min) + ", " + std::to_string(max) + "]";
        Error(key, "is " + std::to_string(read) + "; " + range);
        return false;
    }
    out = read;
    return true;
}

bool CatalogueEntry::Float(std::string_view key, float& out, Need need, float min, float max) const {
    const Json* v = Member(key, need, "a number");
    if (!v) return false;
    float read = 0;
    std::string problem;
    if (!JsonToFloat(*v, read, problem)) {
        Error(key, problem);
        return false;
    }
    if (read < min || read > max) {
        // The message quotes the value as JSON text, not the narrowed float; the limits themselves
        // are allowed values.
        Error(key, "is " + v->dump() + "; it must lie in [" + FormatFloatRoundTrip(min) + ", " +
                       FormatFloatRoundTrip(max) + "]");
        return false;
    }
    out = read;
    return true;
}

bool CatalogueEntry::Colour(std::string_view key, Color& out, Need need) const {
    const Json* v = Member(key, need, "a colour");
    if (!v) return false;
    // The order of the two tests matters: get<std::string> throws on a value of another kind, so
    // ParseHexColor may be reached just for strings.
    if (!v->is_string() || !ParseHexColor(v->get<std::string>(), out))
        return Wrong(key, "a colour written \"#RRGGBB\"");
    return true;
}

bool CatalogueEntry::Vector(std::string_view key, Vector3& out, Need need) const {
    const Json* v = Member(key, need, "three numbers [x, y, z]");
    if (!v) return false;
    if (!v->is_array() || v->size() != 3) return Wrong(key, "three numbers [x, y, z]");
    // The three numbers wait here until the last has been read, so a bad second one, reported as
    // "key[1]", does not leave `out` half changed.
    float xyz[3];
    for (size_t i = 0; i < 3; ++i) {
        std::string problem;
        if (!JsonToFloat((*v)[i], xyz[i], problem)) {
            Error(std::string(key) + "[" + std::to_string(i) + "]", problem);
            return false;
        }
    }
    out = Vector3(xyz[0], xyz[1], xyz[2]);
    return true;
}

bool CatalogueEntry::Range(std::string_view key, Vector2& out, Need need, float min, float max) const {
    const Json* v = Member(key, need, "two numbers [low, high]");
    if (!v) return false;
    if (!v->is_array() || v->size() != 2) return Wrong(key, "two numbers [low, high]");
    float ends[2];
    for (size_t i = 0; i < 2; ++i) {
        std::string problem;
        if (!JsonToFloat((*v)[i], ends[i], problem)) {
            Error(std::string(key) + "[" + std::to_string(i) + "]", problem);
            return false;
        }
    }
    // Both ends are held against the limits before their order is checked. With limits 0 and 10,
    // [5, 2] passes here and fails below, while [3, 3] passes both.
    if (ends[0] < min || ends[0] > max || ends[1] < min || ends[1] > max) {
        Error(key, "is " + v->dump() + "; both ends must lie in [" + FormatFloatRoundTrip(min) + ", " +
                       FormatFloatRoundTrip(max) + "]");
        return false;
    }
    if (ends[0] > ends[1]) {
        Error(key, "is " + v->dump() + "; the low end is above the high end");
        return false;
    }
    out = Vector2(ends[0], ends[1]);
    return true;
}

bool CatalogueEntry::Texts(std::string_view key, std::vector<std::string>& out, Need need) const {
    const Json* v = Member(key, need, "an array of texts");
    if (!v) return false;
    if (!v->is_array()) return Wrong(key, "an array of texts");
    // Texts are appended, so whatever `out` held stays in front of them. A wrong element adds an
    // error but the answer is still true: true means the field was an array, not that each element
    // was good.
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_string())
            Error(std::string(key) + "[" + std::to_string(i) + "]", "must be a text");
        else
            out.push_back((*v)[i].get<std::string>());
    }
    return true;
}

bool JsonToInt(const Json& value, int32_t& out, std::string& problem) {
    // True for signed and unsigned whole numbers alike; 5.0 is stored as a floating-point number
    // and is refused.
    if (!value.is_number_integer()) {
        problem = "must be a whole number";
        return false;
    }
    // Unsigned values above the signed range must not wrap to negative numbers.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
            : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                  value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        problem = "is " + value.dump() + ", out of range: it does not fit a 32-bit whole number";
        return false;
    }
    out = static_cast<int32_t>(value.get<int64_t>());
    return true;
}

bool JsonToFloat(const Json& value, float& out, std::string& problem) {
    if (!value.is_number()) {
        problem = "must be a number";
        return false;
    }
    const double d = value.get<double>();
    // The limit is checked while the value is still a double: 1e39 is finite there but above the
    // largest float, about 3.4e38, and must not be narrowed.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        problem = "is " + value.dump() + ", out of range: it does not fit a number of the game's precision";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

std::string ClosestName(std::string_view name, const std::vector<std::string>& candidates) {
    // A misspelling is a couple of letters away; further than that it is another name.
    const size_t allowed = std::max<size_t>(1, std::min<size_t>(2, name.size() / 3));
    // The allowance grows with the name: 1 for up to five letters, 2 from six on. Starting one
    // above it makes the strict comparison below reject anything further away, and on a tie the
    // earlier candidate stays. When nothing is near enough the result is empty, which callers read
    // as "no suggestion".
    std::string best;
    size_t bestDistance = allowed + 1;
    for (const auto& c : candidates) {
        const size_t d = EditDistance(name, c);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

}  // namespace cw
