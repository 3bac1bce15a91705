/*
 * Settles which data folder the process reads from and builds file paths inside it. The folders
 * beside the executable are tried first; an empty path from that search is the signal to fall back
 * to the source tree.
 */
#include "content/catalogue/ContentData.h"

#include <filesystem>
#include <system_error>

#include "engine/core/ExecutablePath.h"

namespace cw {

ContentDataFolder FindContentDataBeside(const std::string& executableDirectory) {
    if (executableDirectory.empty()) return {};
    const std::filesystem::path exe(executableDirectory);
    for (const std::filesystem::path& folder : {exe / "share/cinderwood", exe / "../share/cinderwood"}) {
        // With an error_code the lookup does not throw: a folder that cannot be examined simply
        // counts as one without the catalogue.
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "items.json", error))
            return {std::filesystem::weakly_canonical(folder, error).string(), "next to the executable"};
    }
    return {};
}

const ContentDataFolder& FindContentData() {
    static const ContentDataFolder found = [] {
        ContentDataFolder folder = FindContentDataBeside(ExecutableDirectory());
        if (folder.path.empty()) folder = {std::string(CW_CONTENT_DIR) + "/data", "the source tree"};
        return folder;
    }();
    return found;
}

std::string ContentDataPath(std::string_view name) {
    return FindContentData().path + "/" + std::string(name);
}

}  // namespace cw
