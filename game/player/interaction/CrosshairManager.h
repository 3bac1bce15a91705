#pragma once
// What the centre of the screen shows: the crosshair of the held item (the default one for
// empty hands), hidden while the inventory is open and while aiming; a hint line naming
// what the view ray hits; and the open hint over objects that open an inventory screen.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/player/interaction/CrosshairData.h"
#include "game/player/interaction/MessageForPlayer.h"

namespace cw {

class InventoryController;
class PlayerEventHandler;
class SceneObject;

class CrosshairManager : public Component {
public:
    /// Hidden when the inventory opens.
    Handle<SceneObject> invoffnen;
    Handle<SceneObject> vitaly;
    /// The open hint.
    Handle<SceneObject> m_OpenMessage;
    /// The hint line.
    MessageForPlayer m_GrabMessage;
    CrosshairData m_DefaultCrosshair;
    std::vector<CrosshairData> m_CustomCrosshairs;
    /// The player hub (empty: the local player).
    Handle<PlayerEventHandler> m_Player;

    void OnChanged_RaycastObject();
    void OnChanged_EquippedItem();
    void OnChanged_InventoryState();
    void OnStart_Aim();
    void OnStop_Aim();

    /// The crosshair in use (null only before set-up).
    const CrosshairData* CurrentCrosshair() const { return m_CurrentCrosshair; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool InventoryOpen() const;
    /// Makes the crosshair of the equipped item (or the default) current and shows it.
    void ChooseCrosshair();

    CrosshairData* m_CurrentCrosshair = nullptr;
    Handle<PlayerEventHandler> m_ListeningTo;
    Handle<InventoryController> m_Inventory;
};

}  // namespace cw
