#pragma once
// Turns the named inputs into the player hub's values, attempts and activities once per
// frame, and opens and closes the inventory (with the keyboard's "Open Inventory" or the
// on-screen requests of `meininput`). Nothing else reads input for the player's actions.
//
// A request of the on-screen buttons counts for the frame in which it is read, and only
// a change of state that the inventory accepted toggles the windows: a stale close request
// must not close the next screen the player opens, and an open request must not reopen
// the inventory after death closed it.

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/core/PlayerBehaviour.h"
#include "game/player/InputManager.h"
#include "game/player/meininput.h"

namespace cw {

class InventoryController;

class PlayerInputHandler : public PlayerBehaviour {
public:
    /// Log lines of the inventory requests.
    static constexpr std::string_view kCloseLog = "schliesen";
    static constexpr std::string_view kOpenLog = "open inv";

    // Scene objects shown or hidden as the inventory opens and closes (the first two are
    // configured but never toggled; missing ones are skipped).
    Handle<SceneObject> bagOpen;
    Handle<SceneObject> bagclose;
    Handle<SceneObject> sachenClose;
    Handle<SceneObject> statsUI;
    Handle<SceneObject> reciptWindow;
    Handle<SceneObject> invnameWindow;
    /// Debug help overlay with the desktop bindings (F1 toggles it).
    bool m_ShowControls = false;
    Handle<cw::InputManager> m_Input;
    Handle<cw::meininput> m_meininput;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Hides the building preview until "Place Object" has been released.
    void OnSucceded_PlaceObject();
    /// Closes the open game window (Escape): the inventory in any state as its key closes it,
    /// else the building menu through its stop. False when none was open; true also when the
    /// inventory's change guard kept it open this time (the press still belonged to it).
    bool Try_CloseWindow();

private:
    void UpdateInventoryRequests(InventoryController& inventory, const InputManager& input, int request);
    void CloseInventory(InventoryController& inventory);
    void UpdateActions(PlayerEventHandler& player, const InputManager& input);
    void DrawControls(const InputManager& input);

    bool m_Listening = false;
};

}  // namespace cw
