#pragma once
// What reading one content catalogue found: each problem names the file, the entry (an item,
// a creature, a surface ...) and the field it concerns, as an error (the catalogue is refused)
// or a warning (reported, the catalogue is used anyway).

#include <cstddef>
#include <string>
#include <vector>

namespace cw {

enum class CatalogueSeverity { Error, Warning };

/// One problem found in a catalogue.
struct CatalogueProblem {
    CatalogueSeverity severity = CatalogueSeverity::Error;
    std::string kind = "item";  // what the entry is, as the problem's line names it
    std::string item;           // the entry's name (or where it sits, when it has none); empty for the file
    std::string location;       // where the entry sits, "categories[1].items[0]"; empty for the file
    std::string field;          // the field within the entry (or the file), "recipe.requiredItems[1].name"
    std::string message;
    int line = 0;  // known for malformed JSON and numbers out of range only
};

/// Everything found while reading one catalogue.
struct CatalogueReport {
    std::string source = "items.json";
    std::vector<CatalogueProblem> problems;

    size_t ErrorCount() const;
    size_t WarningCount() const;
    bool HasErrors() const { return ErrorCount() > 0; }
    /// One line per problem, then a summary line.
    std::string ToText() const;
    /// One problem as a line: `items.json: error: item "Bow" (categories[2].items[0]), field "stackSize":
    /// ...`.
    std::string Describe(const CatalogueProblem& problem) const;
    /// Adds a problem of the whole file (no entry).
    void AddFileProblem(CatalogueSeverity severity, std::string field, std::string message, int line = 0);
};

}  // namespace cw
