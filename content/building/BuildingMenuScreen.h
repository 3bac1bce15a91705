#pragma once
// The building window on the interface root: the ring of piece categories (with the
// highlight, the category and piece names in its middle), each category's piece entries
// beside it, a close button, and the placement buttons shown while a preview waits. The menu
// and the wheel both drive it.

namespace cw {

class PieceTemplates;
class Scene;
class SceneObject;
struct PieceCatalogue;

inline constexpr const char* kBuildingWindowName = "Building Menu";
inline constexpr const char* kBuildButtonsName = "Build Buttons";

/// Builds the window under the scene's "GUI" root (nothing without one). `player` is the
/// object with the hub.
void BuildBuildingMenu(Scene& scene, const PieceCatalogue& catalogue, PieceTemplates& templates);

}  // namespace cw
