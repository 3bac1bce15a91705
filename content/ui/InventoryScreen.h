#pragma once
// The player's inventory interface in the level: a canvas (authored for 1280 x 720, scaled
// with the window) with the always visible "Hotbar" along the bottom and the inventory
// window, which holds the "Inventory" grid and the equipment places "Head", "Torso", "Legs"
// and "Feet". Slots come from one template: a framed cell with the item's colour tile and
// letter, the stack count and the durability bar; hovering a slot shows the item's tooltip.
// `InventoryScreen` shows the window while the inventory controller's state is anything but Closed.

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace cw {

class Engine;
class InventoryController;
class ItemDatabase;
class Scene;

/// The template every inventory slot is made from.
inline constexpr const char* kInventorySlotTemplate = "Inventory Slot";
/// The name of the panel that opens and closes with the inventory screen.
inline constexpr const char* kInventoryWindowName = "Inventory Window";
/// Its title bar (one of the windows the player's input handler shows with the inventory).
inline constexpr const char* kInventoryTitleName = "Inventory Title";
/// The item inspector's holder, a child of the window.
inline constexpr const char* kItemInspectorName = "Item Inspector";
/// The equipment places, in the order of the controller's equipment list (and its save text).
const std::vector<std::string>& InventoryEquipmentNames();

/// Registers the slot template with `engine` (again: replaces it).
void RegisterInventorySlotTemplate(Engine& engine);
/// Builds the interface root "GUI" (canvas, interface controller, drag handler, screen and
/// the on-screen inventory requests, `meininput`, which the window's close button sets) and
/// the "Inventory Controller" object into `scene`; returns
/// the interface root.
SceneObject& BuildInventoryInterface(Scene& scene, const std::shared_ptr<ItemDatabase>& items);

class InventoryScreen : public Component {
public:
    /// The panel shown while the inventory is open.
    Handle<SceneObject> m_Window;
    /// The window's title, shown whenever the window opens: the input handler hides it on a close
    /// and shows it only for the inventory key, not for a chest or a station opened by hand.
    Handle<SceneObject> m_Title;

    /// True while the window is shown.
    bool IsShown() const { return m_Window && m_Window->ActiveSelf(); }

    void Start() override;
    void OnDestroy() override;

private:
    void OnChanged_InventoryState();

    Handle<InventoryController> m_Inventory;
};

}  // namespace cw
