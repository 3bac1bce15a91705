/*
 * Polls the input manager once per frame and passes the result to the player hub: held inputs
 * become values, presses become attempts or the start and stop of activities. Update settles
 * inventory requests first, then rotation and building selection, and hands movement and actions
 * to UpdateActions only while the inventory is closed and the view is unlocked. Both ways of
 * closing the inventory, Update and Try_CloseWindow, go through CloseInventory, so the windows
 * change together with the accepted state.
 */
#include "game/player/PlayerInputHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/DebugOverlay.h"
#include "game/core/GameController.h"
#include "game/items/InventoryController.h"

namespace cw {

namespace {

void SetActive(const Handle<SceneObject>& object, bool active) {
    if (SceneObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void PlayerInputHandler::Awake() {
    // An input manager configured on the component wins; the game controller's is only the
    // fallback.
    if (!m_Input) m_Input = Handle<cw::InputManager>(GameController::InputManager());
    PlayerEventHandler* player = Player();
    if (!m_Input || !player) {
        SetEnabled(false);  // nothing to read from, or nobody to drive
        return;
    }
    player->PlaceObject.AddListener(
        Attempt<>::Listener::Bind<&PlayerInputHandler::OnSucceded_PlaceObject>(this));
    // Awake can return early without subscribing, so this flag tells OnDestroy whether there is a
    // listener to remove.
    m_Listening = true;
}

void PlayerInputHandler::OnDestroy() {
    if (m_Listening)
        if (PlayerEventHandler* player = Player())
            player->PlaceObject.RemoveListener(
                Attempt<>::Listener::Bind<&PlayerInputHandler::OnSucceded_PlaceObject>(this));
    m_Listening = false;
}

void PlayerInputHandler::OnSucceded_PlaceObject() {
    if (PlayerEventHandler* player = Player()) player->CanShowObjectPreview.Set(false);
}

void PlayerInputHandler::Update() {
    InventoryController* inventory = InventoryController::Instance();
    const InputManager* input = m_Input.Get();
    PlayerEventHandler* player = Player();
    // This return comes before the on-screen request is read, so a press made while something is
    // absent stays stored until a frame that gets past it.
    if (!inventory || !input || !player) return;

    // The on-screen request counts for this frame only.
    int request = 0;
    if (cw::meininput* buttons = m_meininput.Get()) {
        request = buttons->opens;
        buttons->opens = 0;
    }
    // Done before the IsClosed test further down, so that test already sees an inventory opened or
    // closed in this frame.
    UpdateInventoryRequests(*inventory, *input, request);

    // Object rotation and building selection, whether or not the inventory is open.
    if (const float rotate = input->GetAxisRaw("Rotate Object"); rotate != 0)
        player->RotateObject.Try(rotate);
    if (input->GetButtonDown("Select Buildable")) {
        if (player->SelectBuildable.Active())
            player->SelectBuildable.TryStop();
        else
            player->SelectBuildable.TryStart();
    }

    if (inventory->IsClosed() && !player->ViewLocked.Get()) {
        UpdateActions(*player, *input);
    } else {
        // The hub would otherwise hold the last input, and a player who opened the inventory while
        // walking would go on walking and turning.
        player->MovementInput.Set(Vector2{0, 0});
        player->LookInput.Set(Vector2{0, 0});
    }
    player->ScrollValue.Set(input->GetAxis("Mouse ScrollWheel"));

    if (Input::GetKeyDown(KeyCode::F1)) m_ShowControls = !m_ShowControls;
    if (m_ShowControls) DrawControls(*input);
}

void PlayerInputHandler::UpdateInventoryRequests(InventoryController& inventory, const InputManager& input,
                                                 int request) {
    // On a keyboard the same key closes what it opened; on the phone the close button does.
    const bool keyPressed = input.GetButtonDown("Open Inventory");
    // The state at entry picks the one thing this call may do, so a single key press cannot close
    // the inventory and open it again in the same frame. A request that does not fit is dropped:
    // with the inventory open, 1 changes nothing, and with it closed, 2 changes nothing.
    if (!inventory.IsClosed()) {
        if (request == 2 || keyPressed) CloseInventory(inventory);
        return;
    }
    if (request != 1 && !keyPressed) return;
    Log::Info(kOpenLog);
    // The attempt may be refused, so it comes before the windows are touched; a refusal leaves
    // them as they were.
    if (!inventory.SetState.Try(ET::InventoryState::Normal)) return;
    SetActive(invnameWindow, true);
    SetActive(sachenClose, false);
    SetActive(statsUI, false);
}

void PlayerInputHandler::CloseInventory(InventoryController& inventory) {
    Log::Info(kCloseLog);
    if (!inventory.SetState.Try(ET::InventoryState::Closed)) return;
    // Opening does not show this window, but it may have been shown since, so closing hides it as
    // well.
    SetActive(reciptWindow, false);
    SetActive(invnameWindow, false);
    SetActive(sachenClose, true);
    SetActive(statsUI, true);
}

// The inventory is looked at first, so with both open one call deals with the inventory alone, and
// building selection stops on a later call, once the inventory is closed.
bool PlayerInputHandler::Try_CloseWindow() {
    if (InventoryController* inventory = InventoryController::Instance();
        inventory && !inventory->IsClosed()) {
        CloseInventory(*inventory);
        return true;
    }
    PlayerEventHandler* player = Player();
    if (!player || !player->SelectBuildable.Active()) return false;
    player->SelectBuildable.TryStop();
    return true;
}

void PlayerInputHandler::UpdateActions(PlayerEventHandler& player, const InputManager& input) {
    const Vector2 movement{input.GetAxis("Horizontal"), input.GetAxis("Vertical")};
    player.MovementInput.Set(movement);
    player.LookInput.Set(Vector2{input.GetAxisRaw("Mouse X"), input.GetAxisRaw("Mouse Y")});

    // One press gives one attempt, while the value on the next line follows the button for as long
    // as it is held.
    if (input.GetButtonDown("Interact")) player.InteractOnce.Try();
    player.InteractContinuously.Set(input.GetButton("Interact"));

    if (input.GetButtonDown("Jump")) player.Jump.TryStart();

    // Releasing the button ends a run at once; losing ground or forward input alone does not.
    const bool runHeld = input.GetButton("Run");
    // Needed only to start a run. It is tested each frame, so holding Run through a jump starts
    // the run on landing if forward input is still given.
    const bool canRun = player.IsGrounded.Get() && movement.y > 0;
    if (canRun && runHeld && !player.Run.Active()) player.Run.TryStart();
    if (!runHeld && player.Run.Active()) player.Run.ForceStop();

    if (input.GetButtonDown("Crouch")) {
        if (player.Crouch.Active())
            player.Crouch.TryStop();
        else
            player.Crouch.TryStart();
    }

    // In the frame of the press both attempts are made, the continuous one first; while the button
    // stays down only the continuous one repeats.
    if (input.GetButton("Attack")) player.AttackContinuously.Try();
    if (input.GetButtonDown("Attack")) player.AttackOnce.Try();

    // Aiming lasts as long as the button is held, unlike crouching, which each press toggles. The
    // release is reported for one frame only, so the stop is forced rather than tried.
    if (input.GetButtonDown("Aim"))
        player.Aim.TryStart();
    else if (input.GetButtonUp("Aim"))
        player.Aim.ForceStop();

    // The preview flag gates placing: a press while it is false does nothing. A successful
    // placement clears it through OnSucceded_PlaceObject, and a frame without a new press sets it
    // again.
    if (input.GetButtonDown("Place Object")) {
        if (player.CanShowObjectPreview.Get()) player.PlaceObject.Try();
    } else {
        player.CanShowObjectPreview.Set(true);
    }
}

void PlayerInputHandler::DrawControls(const InputManager& input) {
    // The overlay gets the address of this flag and can clear it; copying it back at the end lets
    // the window close itself as well as F1 does.
    bool open = true;
    if (DebugOverlay::BeginWindow("Controls (F1)", &open)) {
        for (const InputData::Axis& a : input.InputData().m_Axes) {
            std::string line = a.m_AxisName + ": ";
            if (a.m_AxisType == ET::StandaloneAxisType::Engine)
                line += a.m_EngineAxisName;
            else
                line += KeyCodeName(a.m_PositiveKey) + " / " + KeyCodeName(a.m_NegativeKey);
            DebugOverlay::Label(line.c_str());
        }
        DebugOverlay::Separator();
        for (const InputData::Button& b : input.InputData().m_Buttons) {
            std::string line = b.m_ButtonName + ": " + KeyCodeName(b.m_Key);
            if (b.m_AlternateKey != KeyCode::None) line += " or " + KeyCodeName(b.m_AlternateKey);
            DebugOverlay::Label(line.c_str());
        }
    }
    DebugOverlay::EndWindow();
    m_ShowControls = open;
}

}  // namespace cw
