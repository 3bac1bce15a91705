#pragma once
// `cinderwood prefs ...`: read and edit a save store from the shell, for players and testers.
//   prefs list                      key, kind and value per line, tab separated
//   prefs get KEY                   the value alone; a missing key prints nothing and exits 1
//   prefs set KEY VALUE [--int|--float|--string]
//   prefs delete KEY
//   prefs delete-all
//   prefs backups                   the backups taken before sessions wrote, oldest first
//   prefs restore FILE              puts a backup back (the store as it was is backed up first)
// All work on the default store or the one given with --store PATH. Reading commands
// never create, move or change a file; writing ones are refused while a game runs.

#include <string>

namespace CLI {
class App;
}

namespace cw {

/// Adds the `prefs` subcommand to `app`. The store path is read from `storePath` when the
/// command runs (so the top-level --store option may come before or after `prefs`); the
/// command's exit code is written to `exitCode`.
void AddPrefsCommand(CLI::App& app, const std::string& storePath, int& exitCode);

/// The line `prefs list` prints for one key: key, kind and value separated by tabs, with
/// backslashes, tabs, carriage returns and newlines inside key and value escaped as \\ \t \r \n.
std::string PrefsListLine(const std::string& key, const std::string& kind, const std::string& value);

}  // namespace cw
