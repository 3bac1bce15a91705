/*
 * Collects the problems of one catalogue in a list and turns them into text. Both counts are
 * worked out from that list on demand, so they stay right when a caller changes the public list
 * directly.
 */
#include "content/catalogue/CatalogueReport.h"

namespace cw {

size_t CatalogueReport::ErrorCount() const {
    size_t n = 0;
    for (const auto& p : problems) n += p.severity == CatalogueSeverity::Error;
    return n;
}

// There are only two severities, so whatever is not an error is a warning.
size_t CatalogueReport::WarningCount() const {
    return problems.size() - ErrorCount();
}

std::string CatalogueReport::Describe(const CatalogueProblem& p) const {
    std::string line = source;
    if (p.line > 0) line += ":" + std::to_string(p.line);
    line += p.severity == CatalogueSeverity::Error ? ": error: " : ": warning: ";
    if (!p.item.empty()) {
        line += p.kind + " \"" + p.item + "\"";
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

void CatalogueReport::AddFileProblem(CatalogueSeverity severity, std::string field, std::string message,
                                     int line) {
    CatalogueProblem p;
    p.severity = severity;
    p.field = std::move(field);
    p.message = std::move(message);
    p.line = line;
    problems.push_back(std::move(p));
}

}  // namespace cw
