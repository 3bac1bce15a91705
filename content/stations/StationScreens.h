#pragma once
// The station screens of the level's inventory interface, left of the inventory window:
// the furnace and the campfire (fuel, input, the burn progress and a flame that shows while
// the fire burns, the results) and the anvil (input, result, the materials list, the repair
// progress and the Repair button). Each is shown while the inventory is in its state.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ET.h"

namespace cw {

class Scene;

/// Shows `m_Window` exactly while the inventory is in `m_State`.
class StationPanel : public Component {
public:
    Handle<SceneObject> m_Window;
    ET::InventoryState m_State = ET::InventoryState::Furnace;

    void Start() override;
    void OnChanged_InventoryState();
};

/// Builds the three screens under the interface root "GUI" of `scene` (nothing without it).
void BuildStationScreens(Scene& scene);

}  // namespace cw
