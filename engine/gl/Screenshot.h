#pragma once
// Reading the drawn frame back and writing it as PNG.

#include <cstdint>
#include <string>
#include <vector>

namespace cw {

namespace Screenshot {
/// Reads the back buffer (before the swap): RGBA rows, bottom row first.
bool ReadBackBuffer(int width, int height, std::vector<uint8_t>& rgba);
/// Writes RGBA rows (bottom row first) as an opaque PNG, creating missing folders; false
/// (and a log line) when it cannot.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
/// The folder F12 screenshots go to: UserDataFolder()/screenshots (by default
/// ~/.local/share/cinderwood/screenshots).
std::string DefaultFolder();
/// A path in DefaultFolder() named after the current local time that does not exist yet.
std::string NextDefaultPath();
}  // namespace Screenshot

}  // namespace cw
