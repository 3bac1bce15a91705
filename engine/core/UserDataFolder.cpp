#include "engine/core/UserDataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace cw {

std::string UserDataFolder() {
    namespace fs = std::filesystem;
    fs::path dir;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        dir = fs::path(xdg);
    else if (home && *home)
        dir = fs::path(home) / ".local" / "share";
    else
        dir = fs::current_path();
    return (dir / "cinderwood").string();
}

}  // namespace cw
