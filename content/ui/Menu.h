#pragma once
// The scene "menu": the game's title and a start button that loads "survival1game"
// (Return or Space start it too).

namespace cw {

class Scene;

/// The name of the menu scene.
inline constexpr const char* kMenuSceneName = "menu";
/// Builds the menu into `scene`.
void BuildMenu(Scene& scene);

}  // namespace cw
