#include "content/debug/InventoryToggleForDebug.h"

#include <cstdlib>
#include <cstring>

#include "content/debug/DebugFlyCamera.h"
#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "game/items/InventoryController.h"

namespace cw {

void InventoryToggleForDebug::Start() {
    const char* open = std::getenv("CINDERWOOD_OPEN_INVENTORY");
    m_OpenWhenAllowed = open && *open && std::strcmp(open, "0") != 0;
    m_Inventory = Handle<InventoryController>(InventoryController::Instance());
    m_FlyCamera = Handle<DebugFlyCamera>(Engine::Current().FindObjectOfType<DebugFlyCamera>());
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.AddChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&InventoryToggleForDebug::OnChanged_InventoryState>(this));
}

void InventoryToggleForDebug::OnDestroy() {
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.RemoveChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&InventoryToggleForDebug::OnChanged_InventoryState>(this));
    m_Inventory.Reset();
}

void InventoryToggleForDebug::Update() {
    InventoryController* inventory = m_Inventory.Get();
    if (!inventory) return;
    if (m_OpenWhenAllowed && inventory->SetState.Try(ET::InventoryState::Normal)) m_OpenWhenAllowed = false;
    // The window takes the pointer back on a click after Escape freed it; while the screen is
    // open that click was meant for a slot, so the pointer stays free.
    if (m_WasOpen && Input::CursorLocked()) Input::SetCursorLocked(false);
    if (!Input::GetKeyDown(KeyCode::Tab) && !Input::GetKeyDown(KeyCode::I)) return;
    // A refused request (within the controller's guard time) simply changes nothing.
    inventory->SetState.Try(inventory->IsClosed() ? ET::InventoryState::Normal : ET::InventoryState::Closed);
}

void InventoryToggleForDebug::OnChanged_InventoryState() {
    const InventoryController* inventory = m_Inventory.Get();
    const bool open = inventory && !inventory->IsClosed();
    if (open == m_WasOpen) return;  // Normal to Loot, say: the pointer stays as it is
    m_WasOpen = open;
    if (DebugFlyCamera* camera = m_FlyCamera.Get()) camera->SetLookEnabled(!open);
    Input::SetCursorVisible(open);
    Input::SetCursorLocked(!open);
}

}  // namespace cw
