#include "engine/core/UserDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace cw {
namespace {

bool IsAbsolute(const char* dir) {
    return dir && *dir && std::filesystem::path(dir).is_absolute();
}

// The account's home folder, which "~" means when HOME is unset.
std::string AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
    return IsAbsolute(found->pw_dir) ? found->pw_dir : std::string();
}

}  // namespace

std::string UserDataFolder() {
    namespace fs = std::filesystem;
    fs::path dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (IsAbsolute(xdg)) {
        dir = fs::path(xdg);
    } else if (IsAbsolute(home)) {
        dir = fs::path(home) / ".local" / "share";
    } else {
        // A relative HOME would put the saves wherever the game was started from.
        const std::string account = AccountHome();
        if (account.empty()) return {};
        dir = fs::path(account) / ".local" / "share";
    }
    return (dir / "cinderwood").string();
}

}  // namespace cw
