#pragma once
// The creatures' install step: reads and checks the creature catalogue (errors stop the
// game), registers a template per kind, the `spawn KIND X Y Z` command, the "creatures"
// snapshot field and the creatures' part of the level.

#include <memory>
#include <string>

namespace cw {

class CommandRegistry;
class Engine;
struct CreatureCatalogue;
struct InstallContext;

/// The install step of content/ai.
void InstallCreatures(InstallContext& context);
/// Adds `spawn KIND X Y Z` for `engine` to `commands`.
void AddSpawnCommand(CommandRegistry& commands, Engine& engine,
                     std::shared_ptr<const CreatureCatalogue> catalogue);

}  // namespace cw
