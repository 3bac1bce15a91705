#pragma once
// Registers the game's scenes, templates and layers with an engine.

namespace cw {
class Engine;

/// Registers every scene and template of the game with `engine`.
void RegisterContent(Engine& engine);

/// The scene the game starts in.
inline constexpr const char* kGameSceneName = "survival1game";
}  // namespace cw
