#pragma once
// Where the game keeps what it writes for the player (saves, screenshots): one rule for all
// of them, so they never end up in different places.

#include <string>

namespace cw {

/// "<data home>/cinderwood": the data home is $XDG_DATA_HOME when it is an absolute path
/// (relative ones are ignored, as the base-directory rules say), else $HOME/.local/share
/// when HOME is absolute, else .local/share in the account's home folder. Empty when
/// there is none of them (never the current directory). The folder may not exist yet.
std::string UserDataFolder();

}  // namespace cw
