#pragma once
// The install steps of the game's content, run in order by InstallGame after the engine's
// systems are in place. Each content folder (items, level, ui, debug, player, crafting, ai,
// ...) contributes one step: a function that loads and checks its data, registers its
// templates, adds its parts to the level and its snapshot fields. A new subsystem adds its
// step to the list in content/InstallSteps.cpp; nothing else needs to know about it.

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace cw {

class Engine;
class InstalledGame;
class Scene;
struct GameSetup;

/// Builds one part of the level into its scene (after the ground and the player rig).
using LevelPart = std::function<void(Scene& scene)>;

/// What a step works with while the game is installed.
struct InstallContext {
    Engine& engine;
    const GameSetup& setup;
    InstalledGame& game;
    /// Parts added to the level "survival1game", built in the order they were added.
    std::vector<LevelPart> levelParts;
};

struct InstallStep {
    const char* name;  // the content folder it belongs to
    void (*install)(InstallContext& context);
};

/// The steps in the order they run. Later steps see what earlier ones loaded (the item
/// database comes first; the scenes are registered last, with every level part).
std::span<const InstallStep> InstallSteps();

}  // namespace cw
