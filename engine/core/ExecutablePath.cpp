/*
 * Reads the /proc/self/exe link that Linux keeps for the process and returns its target's parent
 * folder.
 */
#include "engine/core/ExecutablePath.h"

#include <filesystem>
#include <system_error>

namespace cw {

std::string ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || self.empty()) return {};
    return self.parent_path().string();
}

}  // namespace cw
