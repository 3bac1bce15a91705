#pragma once
// Where the game's authored data (content/data/ in the source tree) is found at run time.
// An installed tree keeps it in share/cinderwood/ beside bin/, a build copied elsewhere may
// carry it in share/cinderwood/ next to the executable; a developer build reads the source
// tree. The first folder that holds the item catalogue wins; the game logs which.

#include <string>
#include <string_view>

namespace cw {

/// The data folder found and how it was found.
struct ContentDataFolder {
    std::string path;    // no trailing slash
    std::string origin;  // "next to the executable" or "the source tree"
};

/// The folders looked at, in order: `<exe>/share/cinderwood`, `<exe>/../share/cinderwood`,
/// then the source tree's content/data. The first holding "items.json" is used (the source
/// tree when none does). Found once per process.
const ContentDataFolder& FindContentData();
/// The path of the data file `name` ("items.json", "sounds.json") in the folder found.
std::string ContentDataPath(std::string_view name);
/// The same search below `executableDirectory` (tests): empty path when none holds the catalogue.
ContentDataFolder FindContentDataBeside(const std::string& executableDirectory);

}  // namespace cw
