#pragma once
// A stand-in until the player's input exists (the player input replaces it): Tab or I asks
// the inventory controller's SetState to open (Normal) or close (Closed) the inventory.
// Whenever the screen opens, for whatever reason, the pointer is freed and shown and the
// fly camera stops turning; when it closes, the pointer goes back to the fly camera.
// With the environment variable CINDERWOOD_OPEN_INVENTORY set (to anything but "0") it opens
// the screen by itself as soon as the controller allows, so that a run without input (a
// screenshot on the offscreen driver) shows the open inventory.

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace cw {

class DebugFlyCamera;
class InventoryController;

class InventoryToggleForDebug : public Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnChanged_InventoryState();

    bool m_OpenWhenAllowed = false;  // from CINDERWOOD_OPEN_INVENTORY

    Handle<InventoryController> m_Inventory;
    Handle<DebugFlyCamera> m_FlyCamera;
    bool m_WasOpen = false;
};

}  // namespace cw
