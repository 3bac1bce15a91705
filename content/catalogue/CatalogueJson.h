#pragma once
// Reading a content catalogue's JSON text. Malformed JSON is reported with its line; a number
// the parser cannot hold (1e400) with its line and the field it sits in, so an author sees
// where to look instead of the program stopping.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "content/catalogue/CatalogueReport.h"

namespace cw {

using Json = nlohmann::json;

/// Parses `text` into `out`; false after reporting what kept it from being read.
bool ParseCatalogueJson(std::string_view text, CatalogueReport& report, Json& out);
/// Reads the file at `path` into `out`, naming the report after the file; false after reporting.
bool LoadCatalogueJson(const std::string& path, CatalogueReport& report, Json& out);

}  // namespace cw
