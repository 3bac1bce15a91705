#pragma once
// The app around the game: the start items, the first-run key, the settings applied at
// start, the pause screens in the level, the title screen's scene, and the script command
// `click LABEL...` (presses the visible button of that label) with the snapshot fields
// "paused" and "page".

namespace cw {

struct InstallContext;
class Scene;
struct LevelGround;

/// The title screen's scene.
inline constexpr const char* kMenuSceneName = "menu";

void InstallShell(InstallContext& context);

/// Builds the title screen's scene: the level's scenery behind the menu.
void BuildTitleScene(Scene& scene, const LevelGround& ground);

}  // namespace cw
