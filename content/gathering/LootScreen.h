#pragma once
// The loot screen of the level: a window beside the inventory window with the container
// "Loot", whose slots show the holders of the container the player opened, and the loot
// screen opener as the inventory controller's way of opening containers. `LootWindow` shows
// the window while the inventory is in the Loot state.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class CommandRegistry;
class InventoryController;
class Scene;

inline constexpr const char* kLootWindowName = "Loot Window";
inline constexpr const char* kLootContainerName = "Loot";

/// Builds the window under the interface root "GUI" of `scene` (nothing without one), with a
/// "Take All" button.
void BuildLootScreen(Scene& scene);
/// Moves everything the open loot screen shows into the inventory (what fits); false when no
/// loot screen is open.
bool TakeAllLoot();
/// The command `takeall`: the button's work for scripts and the console.
void AddTakeAllCommand(CommandRegistry& commands);

class LootWindow : public Component {
public:
    Handle<SceneObject> m_Window;

    bool IsShown() const { return m_Window && m_Window->ActiveSelf(); }

    void Start() override;

private:
    void OnChanged_InventoryState();

    Handle<InventoryController> m_Inventory;
};

}  // namespace cw
