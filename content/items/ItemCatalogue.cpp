/*
 * Turns catalogue JSON into an item database, collecting problems in a report instead of stopping
 * at the first bad field. The property definitions are read first, because each item's properties
 * are checked against them. Items are then built category by category, with the place of each
 * remembered by its address. The finished database goes through the cross-item validator, whose
 * findings are mapped back to those places. Only then does the report decide whether the caller
 * gets the database or null. A reader keeps the definitions and places of one document, so each
 * parse or load makes a new one.
 */
#include "content/items/ItemCatalogue.h"

#include <unordered_map>
#include <unordered_set>

#include "content/catalogue/CatalogueEntry.h"
#include "content/catalogue/CatalogueJson.h"
#include "content/catalogue/ContentData.h"
#include "game/items/ItemDatabaseValidator.h"

namespace cw {

namespace {

namespace IP = ItemProperty;

std::string Quote(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Reads one catalogue document into categories, writing problems to the report as it goes.
class ItemCatalogueReader {
public:
    explicit ItemCatalogueReader(CatalogueReport& report) : m_report(report) {}

    // Returns null if the root is no object or the report holds an error at the end. The whole
    // report is asked, so an error the caller's report already held before this call also
    // withholds the database.
    std::shared_ptr<ItemDatabase> Read(const Json& root) {
        const CatalogueEntry file = CatalogueEntry::TopLevel(m_report, root);
        if (!file.IsObject()) return nullptr;
        file.CheckKnown({"categories", "propertyDefinitions"});

        std::vector<IP::Definition> definitions;
        file.Each("propertyDefinitions", [&](const CatalogueEntry& d, size_t) {
            d.CheckKnown({"name", "type"});
            IP::Definition def;
            std::string type;
            // The single | is deliberate: unlike || it evaluates both sides, so a bad name and a
            // bad type are both reported in one read.
            if (!d.NonEmptyText("name", def.m_Name, Need::Required) | !d.Text("type", type, Need::Required))
                return;
            if (!IP::TryParseType(type, def.m_Type))
                return d.Error("type", "unknown property type " + Quote(type));
            // The name is copied into both look-up tables before def is moved from below. If a
            // name is defined twice, emplace keeps the first type, and that is the one items are
            // compared with.
            m_definitionNames.push_back(def.m_Name);
            m_definitionTypes.emplace(def.m_Name, def.m_Type);
            definitions.push_back(std::move(def));
        });

        std::vector<ItemCategory> categories;
        file.Each(
            "categories",
            [&](const CatalogueEntry& c, size_t) {
                c.CheckKnown({"name", "items"});
                ItemCategory category;
                c.NonEmptyText("name", category.m_Name, Need::Required);
                c.EachEntry("items", "item", [&](const CatalogueEntry& item, size_t) {
                    category.m_Items.push_back(ReadItem(item));
                });
                // A category is kept even when its name or some of its items had errors, so the
                // cross-item checks still see the items that were read.
                categories.push_back(std::move(category));
            },
            Need::Required);

        // Cross-item checks run even after field errors, so one read reports everything.
        auto database = std::make_shared<ItemDatabase>(std::move(categories), std::move(definitions));
        for (const auto& p : ValidateItemDatabase(*database)) {
            // The validator knows items only by pointer; this finds the name and location recorded
            // when the item was read. A problem tied to no recorded item keeps both empty.
            const auto at = m_entries.find(p.item);
            CatalogueProblem problem;
            problem.severity = p.isError ? CatalogueSeverity::Error : CatalogueSeverity::Warning;
            if (at != m_entries.end()) {
                problem.item = at->second.name;
                problem.location = at->second.location;
            }
            problem.field = p.field;
            problem.message = p.message;
            m_report.problems.push_back(std::move(problem));
        }
        if (m_report.HasErrors()) return nullptr;
        return database;
    }

private:
    struct Where {
        std::string name;
        std::string location;
    };

    std::shared_ptr<ItemData> ReadItem(const CatalogueEntry& e) {
        auto item = std::make_shared<ItemData>();
        // Recorded before any field is read, under the address of the shared object, which stays
        // the same while the pointer is passed on into the database.
        m_entries[item.get()] = {e.Name(), e.Location()};
        e.CheckKnown({"name", "displayName", "icon", "worldObject", "stackSize", "properties", "descriptions",
                      "buildable", "craftable", "recipe"});
        e.NonEmptyText("name", item->m_Name, Need::Required);
        // The name has to be read before this line, since it stands in when there is no usable
        // display name.
        if (!e.Text("displayName", item->m_DisplayName)) item->m_DisplayName = item->m_Name;
        e.Text("worldObject", item->m_WorldObject);
        e.Flag("buildable", item->m_IsBuildable);
        e.Flag("craftable", item->m_IsCraftable);
        e.Int("stackSize", item->m_StackSize, Need::Optional, 1);
        e.Child("icon", [&](const CatalogueEntry& icon) {
            icon.CheckKnown({"color", "letter"});
            icon.Colour("color", item->m_Icon.m_Color);
            icon.Text("letter", item->m_Icon.m_Letter);
        });
        e.Texts("descriptions", item->m_Descriptions);
        ReadProperties(e, item->m_PropertyValues);
        // An explicit null counts the same as an absent recipe: the item simply has none, and
        // nothing is reported.
        if (const Json* recipe = e.Find("recipe"); recipe && !recipe->is_null())
            ReadRecipe(e, item->m_Recipe);
        return item;
    }

    // Appends one value per property that passes its checks; a property with an error in its name,
    // type name or payload is reported and left out, and the loop goes on with the next.
    // Duplicates only bring a warning and are both appended, in file order, which is why the first
    // one wins in look-ups.
    void ReadProperties(const CatalogueEntry& e, PropertyValueList& out) {
        std::unordered_set<std::string> seen;
        e.Each("properties", [&](const CatalogueEntry& p, size_t) {
            p.CheckKnown({"name", "type", "value"});
            std::string name, typeName;
            if (!p.NonEmptyText("name", name, Need::Required) | !p.Text("type", typeName, Need::Required))
                return;
            IP::Type type;
            if (!IP::TryParseType(typeName, type))
                return p.Error("type", "unknown property type " + Quote(typeName));
            const auto def = m_definitionTypes.find(name);
            // Names are checked only when at least one definition was read. A catalogue without
            // definitions may therefore use any property name, and the type written on the item is
            // all that its payload is checked against.
            if (def == m_definitionTypes.end() && !m_definitionTypes.empty()) {
                // Every property the game reads is defined; a name outside them is a typo or an
                // addition that belongs in "propertyDefinitions" first.
                const std::string closest = ClosestName(name, m_definitionNames);
                return p.Error("name",
                               "the property " + Quote(name) + " is not in \"propertyDefinitions\"" +
                                   (closest.empty() ? "" : " (did you mean " + Quote(closest) + "?)"));
            }
            // There is no return here on purpose: the payload is still checked against the type
            // the item states, so a second mistake shows up in the same read. The error already
            // recorded keeps the database from being returned.
            if (def != m_definitionTypes.end() && def->second != type)
                p.Error("type", "the property is " + std::string(IP::TypeName(type)) +
                                    " but the catalogue defines it as " +
                                    std::string(IP::TypeName(def->second)));
            if (!seen.insert(name).second)
                p.Warning("name", "the item has this property twice; look-ups find the first");
            IP::Payload payload;
            // Adds the property's name to the field path, so the message can be understood without
            // counting positions in the list.
            const std::string valueField = p.FieldName("") + " (" + Quote(name) + ").value";
            auto fail = [&](const std::string& m) {
                p.Report(CatalogueSeverity::Error, valueField,
                         "the payload does not fit the type " + std::string(IP::TypeName(type)) + ": " + m);
            };
            if (!ReadPayload(type, p.Find("value"), fail, payload)) return;
            out.push_back(std::make_unique<IP::Value>(name, type, payload));
        });
    }

    // Reads the payload of `type` from `value` (null when absent); false after `fail(message)`.
    template <class Fail>
    static bool ReadPayload(IP::Type type, const Json* value, Fail&& fail, IP::Payload& out) {
        // Lets each check below report and leave in one statement, as in return failed(message). A
        // payload therefore reports its first problem only.
        auto failed = [&](const std::string& m) {
            fail(m);
            return false;
        };
        // Reads the listed members of an object payload, all required, no others allowed.
        auto members = [&](std::initializer_list<const char*> keys, auto&& readOne) {
            // Also covers an absent value, which arrives as a null pointer. For Int the message
            // ends with "current", "default".
            if (!value || !value->is_object()) {
                std::string list;
                for (const char* k : keys) list += std::string(list.empty() ? "" : ", ") + Quote(k);
                return failed("expected an object with " + list);
            }
            // Unexpected members are looked for before missing ones, so a misspelt key is named
            // itself: {"current": 1, "defualt": 2} reports "defualt", not a missing "default".
            for (const auto& [key, v] : value->items()) {
                bool known = false;
                for (const char* k : keys) known = known || key == k;
                if (!known) return failed("unexpected member " + Quote(key));
            }
            for (const char* k : keys) {
                const auto m = value->find(k);
                if (m == value->end()) return failed("missing member " + Quote(k));
                std::string problem;
                if (!readOne(k, *m, problem)) return failed(Quote(k) + " " + problem);
            }
            return true;
        };
        // Fills got under the key names. Callers read got[...] only after this returned true, when
        // each requested key is present; on failure the map may be partly filled.
        auto ints = [&](std::initializer_list<const char*> keys,
                        std::unordered_map<std::string, int32_t>& got) {
            return members(keys, [&](const char* k, const Json& v, std::string& problem) {
                return JsonToInt(v, got[k], problem);
            });
        };
        auto floats = [&](std::initializer_list<const char*> keys,
                          std::unordered_map<std::string, float>& got) {
            return members(keys, [&](const char* k, const Json& v, std::string& problem) {
                return JsonToFloat(v, got[k], problem);
            });
        };
        // Both bounds are inclusive: with min 0 and max 5, a current of 5 passes and 7 fails. The
        // bounds are compared first, because no current value could fit a reversed range.
        auto ordered = [&](auto min, auto current, auto max) {
            if (min > max) return failed("\"min\" is above \"max\"");
            if (current < min || current > max) return failed("\"current\" lies outside [\"min\", \"max\"]");
            return true;
        };

        switch (type) {
            case IP::Type::None:
                // Absent and null are both accepted here, while the Bool and String cases need a
                // real value.
                if (value && !value->is_null()) return failed("a property of type None carries no value");
                out = std::monostate{};
                return true;
            case IP::Type::Bool:
                if (!value || !value->is_boolean()) return failed("expected true or false");
                out = value->get<bool>();
                return true;
            case IP::Type::Int: {
                // Short form: a bare number serves as both current and default, so 5 gives the
                // same payload as {"current": 5, "default": 5}.
                if (value && value->is_number()) {
                    int32_t v = 0;
                    std::string problem;
                    if (!JsonToInt(*value, v, problem)) return failed(problem);
                    out = IP::Int(v, v);
                    return true;
                }
                std::unordered_map<std::string, int32_t> got;
                if (!ints({"current", "default"}, got)) return false;
                out = IP::Int(got["current"], got["default"]);
                return true;
            }
            case IP::Type::IntRange: {
                std::unordered_map<std::string, int32_t> got;
                // The || matters: the range is compared only once all three numbers were read, so
                // a missing member does not lead to a second, misleading message about order.
                if (!ints({"current", "min", "max"}, got) || !ordered(got["min"], got["current"], got["max"]))
                    return false;
                out = IP::IntRange(got["current"], got["min"], got["max"]);
                return true;
            }
            case IP::Type::RandomInt: {
                std::unordered_map<std::string, int32_t> got;
                // A random range has no current value, so min is passed in its place. That makes
                // the second test of ordered pass, leaving only min above max to be refused; equal
                // bounds are allowed.
                if (!ints({"min", "max"}, got) || !ordered(got["min"], got["min"], got["max"])) return false;
                out = IP::RandomInt(got["min"], got["max"]);
                return true;
            }
            case IP::Type::Float: {
                // The same short form as for Int: 0.5 becomes both the current and the default
                // value.
                if (value && value->is_number()) {
                    float v = 0;
                    std::string problem;
                    if (!JsonToFloat(*value, v, problem)) return failed(problem);
                    out = IP::Float(v, v);
                    return true;
                }
                std::unordered_map<std::string, float> got;
                if (!floats({"current", "default"}, got)) return false;
                out = IP::Float(got["current"], got["default"]);
                return true;
            }
            case IP::Type::FloatRange: {
                std::unordered_map<std::string, float> got;
                if (!floats({"current", "min", "max"}, got) ||
                    !ordered(got["min"], got["current"], got["max"]))
                    return false;
                out = IP::FloatRange(got["current"], got["min"], got["max"]);
                return true;
            }
            case IP::Type::RandomFloat: {
                std::unordered_map<std::string, float> got;
                if (!floats({"min", "max"}, got) || !ordered(got["min"], got["min"], got["max"]))
                    return false;
                out = IP::RandomFloat(got["min"], got["max"]);
                return true;
            }
            case IP::Type::String:
                // An empty text is accepted; a number or null is not converted and counts as an
                // error.
                if (!value || !value->is_string()) return failed("expected a text");
                out = value->get<std::string>();
                return true;
            case IP::Type::Sound:
                // A sound names its clip; clips are bound when the audio bank is loaded.
                if (value && !value->is_null() && !value->is_string())
                    return failed("expected the name of a clip");
                out = IP::SoundClip{};
                return true;
        }
        // Each case above returns, so this is reached only by a type value the switch does not
        // list. A new property type needs its own case, or all its payloads are refused here.
        return failed("unsupported type");
    }

    // Builds the recipe aside and hands it over only when the entry was an object, so otherwise
    // the item's recipe pointer stays as it was.
    void ReadRecipe(const CatalogueEntry& e, RecipePtr& out) {
        auto recipe = std::make_shared<Recipe>();
        const bool isObject = e.Child("recipe", [&](const CatalogueEntry& r) {
            r.CheckKnown({"duration", "requiredItems"});
            r.Int("duration", recipe->m_Duration, Need::Optional, 1);
            r.Each(
                "requiredItems",
                [&](const CatalogueEntry& req, size_t) {
                    req.CheckKnown({"name", "amount"});
                    RequiredItem entry;
                    // Only the presence of a text is checked here. The named item may stand later
                    // in the file, so whether it exists can be judged only once the whole database
                    // is built.
                    req.Text("name", entry.m_Name, Need::Required);
                    req.Int("amount", entry.m_Amount, Need::Optional, 1);
                    recipe->m_RequiredItems.push_back(std::move(entry));
                },
                Need::Required);
        });
        if (isObject) out = std::move(recipe);
    }

    CatalogueReport& m_report;
    // The names are kept as a list for the closest-name suggestion, next to the map that answers
    // type look-ups.
    std::vector<std::string> m_definitionNames;
    std::unordered_map<std::string, IP::Type> m_definitionTypes;
    // The pointers serve as keys and are not dereferenced through this map.
    std::unordered_map<const ItemData*, Where> m_entries;
};

}  // namespace

std::shared_ptr<ItemDatabase> ParseItemCatalogue(std::string_view text, CatalogueReport& report) {
    Json root;
    // With malformed JSON there is nothing to walk, so only the parse problems are reported and
    // the field checks do not run.
    if (!ParseCatalogueJson(text, report, root)) return nullptr;
    return ItemCatalogueReader(report).Read(root);
}

std::shared_ptr<ItemDatabase> LoadItemCatalogue(const std::string& path, CatalogueReport& report) {
    Json root;
    if (!LoadCatalogueJson(path, report, root)) return nullptr;
    return ItemCatalogueReader(report).Read(root);
}

std::string ShippedItemCataloguePath() {
    return ContentDataPath("items.json");
}

}  // namespace cw
