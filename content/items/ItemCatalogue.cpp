#include "content/items/ItemCatalogue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "game/items/NumberedFormat.h"

namespace cw {

namespace {

using nlohmann::json;
namespace IP = ItemProperty;

// Reads one catalogue document into categories, writing problems to the report as it goes.
class CatalogueReader {
public:
    explicit CatalogueReader(CatalogueReport& report) : m_report(report) {}

    std::shared_ptr<ItemDatabase> Read(const json& root) {
        if (!root.is_object()) {
            FileError("", "the catalogue must be a JSON object with \"categories\"");
            return nullptr;
        }
        for (const auto& [key, value] : root.items())
            if (key != "categories" && key != "propertyDefinitions")
                FileWarning(key, "unknown field; it is ignored");

        std::vector<IP::Definition> definitions = ReadDefinitions(root);
        for (const auto& d : definitions) m_definitionTypes.emplace(d.m_Name, d.m_Type);

        std::vector<ItemCategory> categories;
        const auto found = root.find("categories");
        if (found == root.end()) {
            FileError("categories", "missing; the catalogue has no categories");
        } else if (!found->is_array()) {
            FileError("categories", "must be an array of categories");
        } else {
            for (size_t c = 0; c < found->size(); ++c) categories.push_back(ReadCategory((*found)[c], c));
        }
        // Cross-item checks run even after field errors, so one read reports everything.
        auto database = std::make_shared<ItemDatabase>(std::move(categories), std::move(definitions));
        CheckAcrossItems(*database);
        if (m_report.HasErrors()) return nullptr;
        return database;
    }

private:
    struct ItemContext {
        std::string name;
        std::string location;
    };

    void Add(CatalogueSeverity severity, const ItemContext* item, std::string field, std::string message) {
        CatalogueProblem p;
        p.severity = severity;
        if (item) {
            p.item = item->name;
            p.location = item->location;
        }
        p.field = std::move(field);
        p.message = std::move(message);
        m_report.problems.push_back(std::move(p));
    }
    void FileError(std::string field, std::string message) {
        Add(CatalogueSeverity::Error, nullptr, std::move(field), std::move(message));
    }
    void FileWarning(std::string field, std::string message) {
        Add(CatalogueSeverity::Warning, nullptr, std::move(field), std::move(message));
    }
    void Error(const ItemContext& item, std::string field, std::string message) {
        Add(CatalogueSeverity::Error, &item, std::move(field), std::move(message));
    }
    void Warning(const ItemContext& item, std::string field, std::string message) {
        Add(CatalogueSeverity::Warning, &item, std::move(field), std::move(message));
    }

    static std::string Quote(std::string_view text) { return "\"" + std::string(text) + "\""; }
    static std::string Index(std::string_view base, size_t i) { return std::string(base) + "[" + std::to_string(i) + "]"; }
    static std::string Join(std::string_view base, std::string_view key) {
        return base.empty() ? std::string(key) : std::string(base) + "." + std::string(key);
    }

    // --- typed field readers: each reports a wrong JSON kind and answers false ---
    template <class Report>
    static bool ReadInt(const json& v, int32_t& out, Report&& report) {
        if (!v.is_number_integer()) {
            report("must be a whole number");
            return false;
        }
        const auto wide = v.get<long long>();
        if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
            report("does not fit a 32-bit whole number");
            return false;
        }
        out = static_cast<int32_t>(wide);
        return true;
    }
    template <class Report>
    static bool ReadFloat(const json& v, float& out, Report&& report) {
        if (!v.is_number()) {
            report("must be a number");
            return false;
        }
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            report("does not fit a number of the game's precision");
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }

    std::vector<IP::Definition> ReadDefinitions(const json& root) {
        std::vector<IP::Definition> out;
        const auto found = root.find("propertyDefinitions");
        if (found == root.end()) return out;
        if (!found->is_array()) {
            FileError("propertyDefinitions", "must be an array of {\"name\", \"type\"}");
            return out;
        }
        for (size_t i = 0; i < found->size(); ++i) {
            const json& d = (*found)[i];
            const std::string at = Index("propertyDefinitions", i);
            if (!d.is_object() || !d.contains("name") || !d["name"].is_string() || !d.contains("type") ||
                !d["type"].is_string()) {
                FileError(at, "must be an object with a \"name\" and a \"type\" text");
                continue;
            }
            IP::Definition def;
            def.m_Name = d["name"].get<std::string>();
            if (!IP::TryParseType(d["type"].get<std::string>(), def.m_Type)) {
                FileError(Join(at, "type"), "unknown property type " + Quote(d["type"].get<std::string>()));
                continue;
            }
            out.push_back(std::move(def));
        }
        return out;
    }

    ItemCategory ReadCategory(const json& c, size_t index) {
        ItemCategory category;
        const std::string at = Index("categories", index);
        if (!c.is_object()) {
            FileError(at, "a category must be an object with \"name\" and \"items\"");
            return category;
        }
        for (const auto& [key, value] : c.items())
            if (key != "name" && key != "items") FileWarning(Join(at, key), "unknown field; it is ignored");
        if (!c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty())
            FileError(Join(at, "name"), "a category needs a non-empty name");
        else
            category.m_Name = c["name"].get<std::string>();
        const auto items = c.find("items");
        if (items == c.end()) return category;  // an empty category is allowed
        if (!items->is_array()) {
            FileError(Join(at, "items"), "must be an array of items");
            return category;
        }
        for (size_t i = 0; i < items->size(); ++i) {
            auto item = ReadItem((*items)[i], Index(Join(at, "items"), i));
            if (item) category.m_Items.push_back(std::move(item));
        }
        return category;
    }

    std::shared_ptr<ItemData> ReadItem(const json& j, const std::string& location) {
        ItemContext ctx{"", location};
        if (!j.is_object()) {
            ctx.name = location;
            Error(ctx, "", "an item must be an object");
            return nullptr;
        }
        auto item = std::make_shared<ItemData>();
        const auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
            ctx.name = location;
            Error(ctx, "name", "an item needs a non-empty name");
        } else {
            item->m_Name = name->get<std::string>();
            ctx.name = item->m_Name;
        }
        static const std::set<std::string> kKnown = {"name",      "displayName", "icon",        "worldObject",
                                                     "stackSize", "properties",  "descriptions", "buildable",
                                                     "craftable", "recipe"};
        for (const auto& [key, value] : j.items())
            if (!kKnown.count(key)) Warning(ctx, key, "unknown field; it is ignored");

        auto text = [&](const char* key, std::string& out) {
            const auto f = j.find(key);
            if (f == j.end()) return false;
            if (!f->is_string()) {
                Error(ctx, key, "must be a text");
                return false;
            }
            out = f->get<std::string>();
            return true;
        };
        auto flag = [&](const char* key, bool& out) {
            const auto f = j.find(key);
            if (f == j.end()) return;
            if (!f->is_boolean())
                Error(ctx, key, "must be true or false");
            else
                out = f->get<bool>();
        };

        if (!text("displayName", item->m_DisplayName)) item->m_DisplayName = item->m_Name;
        text("worldObject", item->m_WorldObject);
        flag("buildable", item->m_IsBuildable);
        flag("craftable", item->m_IsCraftable);

        if (const auto f = j.find("stackSize"); f != j.end()) {
            int32_t stack = 1;
            if (ReadInt(*f, stack, [&](const std::string& m) { Error(ctx, "stackSize", m); })) {
                if (stack < 1)
                    Error(ctx, "stackSize", "the stack size is " + std::to_string(stack) + "; it must be at least 1");
                else
                    item->m_StackSize = stack;
            }
        }
        ReadIcon(j, ctx, item->m_Icon);
        ReadDescriptions(j, ctx, item->m_Descriptions);
        ReadProperties(j, ctx, item->m_PropertyValues);
        ReadRecipe(j, ctx, item->m_Recipe);
        m_contexts[item.get()] = ctx;
        return item;
    }

    void ReadIcon(const json& j, const ItemContext& ctx, ItemIcon& icon) {
        const auto f = j.find("icon");
        if (f == j.end()) return;
        if (!f->is_object()) {
            Error(ctx, "icon", "must be an object with \"color\" and \"letter\"");
            return;
        }
        for (const auto& [key, value] : f->items())
            if (key != "color" && key != "letter") Warning(ctx, Join("icon", key), "unknown field; it is ignored");
        if (const auto c = f->find("color"); c != f->end()) {
            if (!c->is_string() || !ParseHexColor(c->get<std::string>(), icon.m_Color))
                Error(ctx, "icon.color", "must be a colour written \"#RRGGBB\"");
        }
        if (const auto l = f->find("letter"); l != f->end()) {
            if (!l->is_string())
                Error(ctx, "icon.letter", "must be a text");
            else
                icon.m_Letter = l->get<std::string>();
        }
    }

    static bool ParseHexColor(const std::string& text, Color& out) {
        if (text.size() != 7 || text[0] != '#') return false;
        int channels[3];
        for (int i = 0; i < 3; ++i) {
            int v = 0;
            for (int k = 0; k < 2; ++k) {
                const char ch = text[static_cast<size_t>(1 + 2 * i + k)];
                int digit;
                if (ch >= '0' && ch <= '9') digit = ch - '0';
                else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
                else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
                else return false;
                v = v * 16 + digit;
            }
            channels[i] = v;
        }
        out = Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, 1.0f);
        return true;
    }

    void ReadDescriptions(const json& j, const ItemContext& ctx, std::vector<std::string>& out) {
        const auto f = j.find("descriptions");
        if (f == j.end()) return;
        if (!f->is_array()) {
            Error(ctx, "descriptions", "must be an array of texts");
            return;
        }
        for (size_t i = 0; i < f->size(); ++i) {
            if (!(*f)[i].is_string())
                Error(ctx, Index("descriptions", i), "must be a text");
            else
                out.push_back((*f)[i].get<std::string>());
        }
    }

    void ReadProperties(const json& j, const ItemContext& ctx, PropertyValueList& out) {
        const auto f = j.find("properties");
        if (f == j.end()) return;
        if (!f->is_array()) {
            Error(ctx, "properties", "must be an array of properties");
            return;
        }
        std::unordered_set<std::string> seen;
        for (size_t i = 0; i < f->size(); ++i) {
            const json& p = (*f)[i];
            const std::string at = Index("properties", i);
            if (!p.is_object()) {
                Error(ctx, at, "a property must be an object with \"name\", \"type\" and \"value\"");
                continue;
            }
            for (const auto& [key, value] : p.items())
                if (key != "name" && key != "type" && key != "value")
                    Warning(ctx, Join(at, key), "unknown field; it is ignored");
            if (!p.contains("name") || !p["name"].is_string() || p["name"].get<std::string>().empty()) {
                Error(ctx, Join(at, "name"), "a property needs a non-empty name");
                continue;
            }
            const std::string name = p["name"].get<std::string>();
            const std::string named = at + " (" + Quote(name) + ")";
            if (!p.contains("type") || !p["type"].is_string()) {
                Error(ctx, Join(named, "type"), "a property needs a type text");
                continue;
            }
            IP::Type type;
            if (!IP::TryParseType(p["type"].get<std::string>(), type)) {
                Error(ctx, Join(named, "type"), "unknown property type " + Quote(p["type"].get<std::string>()));
                continue;
            }
            if (const auto def = m_definitionTypes.find(name); def != m_definitionTypes.end() && def->second != type)
                Error(ctx, Join(named, "type"),
                      "the property is " + std::string(IP::TypeName(type)) + " but the catalogue defines it as " +
                          std::string(IP::TypeName(def->second)));
            if (!seen.insert(name).second)
                Warning(ctx, Join(named, "name"), "the item has this property twice; look-ups find the first");
            IP::Payload payload;
            const json* value = p.contains("value") ? &p["value"] : nullptr;
            if (!ReadPayload(type, value, ctx, Join(named, "value"), payload)) continue;
            out.push_back(std::make_unique<IP::Value>(name, type, payload));
        }
    }

    // Reads the payload of `type` from `value` (null when absent); false after reporting.
    bool ReadPayload(IP::Type type, const json* value, const ItemContext& ctx, const std::string& at,
                     IP::Payload& out) {
        auto fail = [&](const std::string& message) {
            Error(ctx, at, "the payload does not fit the type " + std::string(IP::TypeName(type)) + ": " + message);
            return false;
        };
        // Reads the listed members of an object payload, all required, no others allowed.
        auto members = [&](std::initializer_list<const char*> keys, auto&& readOne) {
            if (!value || !value->is_object()) {
                std::string list;
                for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + Quote(k);
                return fail("expected an object with " + list);
            }
            for (const auto& [key, v] : value->items()) {
                bool known = false;
                for (const char* k : keys) known = known || key == k;
                if (!known) return fail("unexpected member " + Quote(key));
            }
            for (const char* k : keys) {
                const auto m = value->find(k);
                if (m == value->end()) return fail("missing member " + Quote(k));
                std::string problem;
                if (!readOne(k, *m, problem)) return fail(Quote(k) + " " + problem);
            }
            return true;
        };
        auto intsInto = [&](std::initializer_list<const char*> keys, std::unordered_map<std::string, int32_t>& got) {
            return members(keys, [&](const char* k, const json& v, std::string& problem) {
                return ReadInt(v, got[k], [&](const std::string& m) { problem = m; });
            });
        };
        auto floatsInto = [&](std::initializer_list<const char*> keys, std::unordered_map<std::string, float>& got) {
            return members(keys, [&](const char* k, const json& v, std::string& problem) {
                return ReadFloat(v, got[k], [&](const std::string& m) { problem = m; });
            });
        };

        switch (type) {
            case IP::Type::None:
                if (value && !value->is_null()) return fail("a property of type None carries no value");
                out = std::monostate{};
                return true;
            case IP::Type::Bool:
                if (!value || !value->is_boolean()) return fail("expected true or false");
                out = value->get<bool>();
                return true;
            case IP::Type::Int: {
                if (value && value->is_number()) {
                    int32_t v = 0;
                    std::string problem;
                    if (!ReadInt(*value, v, [&](const std::string& m) { problem = m; })) return fail(problem);
                    out = IP::Int(v, v);
                    return true;
                }
                std::unordered_map<std::string, int32_t> got;
                if (!intsInto({"current", "default"}, got)) return false;
                out = IP::Int(got["current"], got["default"]);
                return true;
            }
            case IP::Type::IntRange: {
                std::unordered_map<std::string, int32_t> got;
                if (!intsInto({"current", "min", "max"}, got)) return false;
                if (got["min"] > got["max"]) return fail("\"min\" is above \"max\"");
                if (got["current"] < got["min"] || got["current"] > got["max"])
                    return fail("\"current\" lies outside [\"min\", \"max\"]");
                out = IP::IntRange(got["current"], got["min"], got["max"]);
                return true;
            }
            case IP::Type::RandomInt: {
                std::unordered_map<std::string, int32_t> got;
                if (!intsInto({"min", "max"}, got)) return false;
                if (got["min"] > got["max"]) return fail("\"min\" is above \"max\"");
                out = IP::RandomInt(got["min"], got["max"]);
                return true;
            }
            case IP::Type::Float: {
                if (value && value->is_number()) {
                    float v = 0;
                    std::string problem;
                    if (!ReadFloat(*value, v, [&](const std::string& m) { problem = m; })) return fail(problem);
                    out = IP::Float(v, v);
                    return true;
                }
                std::unordered_map<std::string, float> got;
                if (!floatsInto({"current", "default"}, got)) return false;
                out = IP::Float(got["current"], got["default"]);
                return true;
            }
            case IP::Type::FloatRange: {
                std::unordered_map<std::string, float> got;
                if (!floatsInto({"current", "min", "max"}, got)) return false;
                if (got["min"] > got["max"]) return fail("\"min\" is above \"max\"");
                if (got["current"] < got["min"] || got["current"] > got["max"])
                    return fail("\"current\" lies outside [\"min\", \"max\"]");
                out = IP::FloatRange(got["current"], got["min"], got["max"]);
                return true;
            }
            case IP::Type::RandomFloat: {
                std::unordered_map<std::string, float> got;
                if (!floatsInto({"min", "max"}, got)) return false;
                if (got["min"] > got["max"]) return fail("\"min\" is above \"max\"");
                out = IP::RandomFloat(got["min"], got["max"]);
                return true;
            }
            case IP::Type::String:
                if (!value || !value->is_string()) return fail("expected a text");
                out = value->get<std::string>();
                return true;
            case IP::Type::Sound:
                // A sound names its clip; clips are bound when the audio bank is loaded.
                if (value && !value->is_null() && !value->is_string()) return fail("expected the name of a clip");
                out = IP::SoundClip{};
                return true;
        }
        return fail("unsupported type");
    }

    void ReadRecipe(const json& j, const ItemContext& ctx, RecipePtr& out) {
        const auto f = j.find("recipe");
        if (f == j.end() || f->is_null()) return;
        if (!f->is_object()) {
            Error(ctx, "recipe", "must be an object with \"duration\" and \"requiredItems\"");
            return;
        }
        auto recipe = std::make_shared<Recipe>();
        for (const auto& [key, value] : f->items())
            if (key != "duration" && key != "requiredItems") Warning(ctx, Join("recipe", key), "unknown field; it is ignored");
        if (const auto d = f->find("duration"); d != f->end()) {
            int32_t duration = 1;
            if (ReadInt(*d, duration, [&](const std::string& m) { Error(ctx, "recipe.duration", m); })) {
                if (duration < 1)
                    Error(ctx, "recipe.duration",
                          "the duration is " + std::to_string(duration) + " seconds; it must be at least 1");
                else
                    recipe->m_Duration = duration;
            }
        }
        const auto req = f->find("requiredItems");
        if (req == f->end() || !req->is_array()) {
            Error(ctx, "recipe.requiredItems", "a recipe needs an array of required items");
        } else {
            for (size_t i = 0; i < req->size(); ++i) {
                const json& r = (*req)[i];
                const std::string at = Index("recipe.requiredItems", i);
                if (!r.is_object() || !r.contains("name") || !r["name"].is_string()) {
                    Error(ctx, at, "a required item needs a \"name\" text and an \"amount\"");
                    continue;
                }
                RequiredItem entry;
                entry.m_Name = r["name"].get<std::string>();
                if (const auto a = r.find("amount"); a != r.end()) {
                    if (ReadInt(*a, entry.m_Amount, [&](const std::string& m) { Error(ctx, Join(at, "amount"), m); }) &&
                        entry.m_Amount < 1)
                        Error(ctx, Join(at, "amount"),
                              "the amount is " + std::to_string(entry.m_Amount) + "; it must be at least 1");
                }
                recipe->m_RequiredItems.push_back(std::move(entry));
            }
        }
        out = std::move(recipe);
    }

    // Checks that need the whole catalogue: names, recipes, burn results, descriptions.
    void CheckAcrossItems(const ItemDatabase& database) {
        std::unordered_map<std::string, std::string> firstLocation;
        for (const auto& category : database.Categories()) {
            for (const auto& item : category.Items()) {
                const ItemContext& ctx = m_contexts[item.get()];
                if (const auto [it, fresh] = firstLocation.emplace(item->Name(), ctx.location); !fresh)
                    Warning(ctx, "name",
                            "duplicate item name (first at " + it->second + "); look-ups by name find the first");
            }
        }
        for (const auto& category : database.Categories()) {
            for (const auto& item : category.Items()) {
                const ItemContext& ctx = m_contexts[item.get()];
                ItemDataPtr found;
                if (item->Recipe()) {
                    const auto& required = item->Recipe()->RequiredItems();
                    for (size_t i = 0; i < required.size(); ++i)
                        if (!database.FindItemByName(required[i].Name(), found))
                            Error(ctx, Index("recipe.requiredItems", i) + ".name",
                                  "the recipe names the unknown item " + Quote(required[i].Name()));
                }
                if (item->IsCraftable() && !item->Recipe())
                    Error(ctx, "recipe", "the item is craftable but has no recipe");
                if (item->IsCraftable() && item->Descriptions().empty())
                    Warning(ctx, "descriptions", "the item is craftable but has no description line");

                std::vector<std::string> texts;
                for (size_t i = 0; i < item->PropertyValues().size(); ++i) {
                    const auto& value = *item->PropertyValues()[i];
                    texts.push_back(value.ToString());
                    if (value.Name() == "Burn Result" && value.PayloadType() == IP::Type::String &&
                        !database.FindItemByName(value.String(), found))
                        Error(ctx, Index("properties", i) + " (\"Burn Result\").value",
                              "the burn result names the unknown item " + Quote(value.String()));
                }
                std::string formatted;
                for (size_t i = 0; i < item->Descriptions().size(); ++i)
                    if (!TryFormatNumbered(item->Descriptions()[i], texts, formatted))
                        Error(ctx, Index("descriptions", i),
                              "the line has a placeholder without a property value (the item has " +
                                  std::to_string(texts.size()) + ") or unbalanced braces");
            }
        }
    }

    CatalogueReport& m_report;
    std::unordered_map<std::string, IP::Type> m_definitionTypes;
    std::unordered_map<const ItemData*, ItemContext> m_contexts;
};

int LineOfByte(std::string_view text, size_t byte) {
    if (byte > text.size()) byte = text.size();
    int line = 1;
    for (size_t i = 0; i + 1 < byte; ++i)
        if (text[i] == '\n') ++line;
    return line;
}

}  // namespace

size_t CatalogueReport::ErrorCount() const {
    size_t n = 0;
    for (const auto& p : problems) n += p.severity == CatalogueSeverity::Error;
    return n;
}

size_t CatalogueReport::WarningCount() const { return problems.size() - ErrorCount(); }

std::string CatalogueReport::Describe(const CatalogueProblem& p) const {
    std::string line = source;
    if (p.line > 0) line += ":" + std::to_string(p.line);
    line += p.severity == CatalogueSeverity::Error ? ": error: " : ": warning: ";
    if (!p.item.empty()) {
        line += "item \"" + p.item + "\"";
        if (!p.location.empty() && p.location != p.item) line += " (" + p.location + ")";
        if (!p.field.empty()) line += ", ";
    }
    if (!p.field.empty()) line += "field \"" + p.field + "\"";
    if (!p.item.empty() || !p.field.empty()) line += ": ";
    line += p.message;
    return line;
}

std::string CatalogueReport::ToText() const {
    std::string text;
    for (const auto& p : problems) text += Describe(p) + "\n";
    const size_t errors = ErrorCount(), warnings = WarningCount();
    text += source + ": " + std::to_string(errors) + (errors == 1 ? " error, " : " errors, ") +
            std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") + "\n";
    return text;
}

std::shared_ptr<ItemDatabase> ParseItemCatalogue(std::string_view text, CatalogueReport& report) {
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        CatalogueProblem p;
        p.line = LineOfByte(text, e.byte);
        p.message = std::string("malformed JSON: ") + e.what();
        report.problems.push_back(std::move(p));
        return nullptr;
    }
    try {
        return CatalogueReader(report).Read(root);
    } catch (const json::exception& e) {
        // Every field is kind-checked before it is read; this guards the reader's own mistakes.
        CatalogueProblem p;
        p.message = std::string("could not read the catalogue: ") + e.what();
        report.problems.push_back(std::move(p));
        return nullptr;
    }
}

std::shared_ptr<ItemDatabase> LoadItemCatalogue(const std::string& path, CatalogueReport& report) {
    report.source = path;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        CatalogueProblem p;
        p.message = "cannot open the catalogue file";
        report.problems.push_back(std::move(p));
        return nullptr;
    }
    std::ostringstream buffer;
    buffer << file.rdbuf();
    return ParseItemCatalogue(buffer.str(), report);
}

std::string ShippedItemCataloguePath() { return std::string(CW_CONTENT_DIR) + "/data/items.json"; }

}  // namespace cw
