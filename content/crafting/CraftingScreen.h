#pragma once
// The crafting screen of the level, built into the inventory interface: a "Crafting" button
// on the inventory window opens the crafting panel (tabs, search, "can craft now", the
// recipe list and the recipe window below it); the crafting queue stands at the right edge
// of the screen, one element per request with its countdown, progress bar and cancel
// button. While the crafting panel shows, the inventory window steps right.

#include <string>
#include <vector>

namespace cw {

class Engine;
class ItemContainer;
class Scene;
class SceneObject;
struct InstallContext;

/// Template names.
inline constexpr const char* kRecipeSlotTemplate = "Recipe Slot";
inline constexpr const char* kQueueElementTemplate = "Crafting Queue Element";
inline constexpr const char* kCraftingTabHighlightTemplate = "Crafting Tab Highlight";
/// Object names the screen is found by.
inline constexpr const char* kCraftingPanelName = "Crafting Panel";
inline constexpr const char* kCraftingQueueName = "Crafting Queue";
inline constexpr const char* kCraftingButtonName = "Crafting Button";

/// A tab of the crafting menu: its shown name and the item categories it lists.
struct CraftingTabSpec {
    std::string name;
    std::vector<std::string> categories;
};
/// The tabs of the level's crafting menu, in order (the first is selected at start).
const std::vector<CraftingTabSpec>& CraftingTabs();

/// Registers the templates of the screen with `engine`.
void RegisterCraftingTemplates(Engine& engine);
/// Builds the crafting panel (inactive) under `root`, listing and counting `inventory`;
/// while it shows, `inventoryWindow` steps aside.
SceneObject& BuildCraftingPanel(SceneObject& root, SceneObject& inventoryWindow, ItemContainer* inventory);
/// Builds the crafting screen into the interface root "GUI" of `scene` (nothing without it).
void BuildCraftingScreen(Scene& scene);
/// The crafting queue of the loaded level as JSON, top element first: [{"item":"Torch",
/// "left":2,"shown":"1s (x2)"}]; empty when the level has no queue.
std::string CraftingQueueText(const Engine& engine);
/// The install step of the crafting content: templates, the level part, the craft command
/// and the snapshot field "crafting".
void InstallCrafting(InstallContext& context);

}  // namespace cw
