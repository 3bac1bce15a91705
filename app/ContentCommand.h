#pragma once
// `cinderwood content ...`: check and list the game's authored data from the shell.
//   content check [FILE]   reads the item catalogue (the shipped one, or FILE) and prints
//                          every problem; exit 0 when clean, 1 with errors, 2 with warnings only
//   content items [FILE]   id, name, category and stack size per line, tab separated;
//                          exit 1 (with the report on stderr) when the catalogue has errors

namespace CLI {
class App;
}

namespace cw {

/// Adds the `content` subcommand to `app`; the command's exit code is written to `exitCode`.
void AddContentCommand(CLI::App& app, int& exitCode);

}  // namespace cw
