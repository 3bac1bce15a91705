#pragma once
// Registers the game's scenes, templates and layers with an engine.

#include <memory>

namespace cw {
class Engine;
class ItemDatabase;

/// Registers every scene and template of the game with `engine`; the item templates come
/// from `items` (none without it).
void RegisterContent(Engine& engine, const std::shared_ptr<ItemDatabase>& items = nullptr);

/// The scene the game starts in.
inline constexpr const char* kGameSceneName = "survival1game";
}  // namespace cw
