/*
 * Switches the screen's panels on inventory state changes, using the base class's trigger rule but
 * not its opening: a matching state activates panels without calling Open.
 */
#include "game/crafting/craftingmenu.h"

#include "game/items/InventoryController.h"

namespace cw {

namespace {
void SetPanelActive(const Handle<SceneObject>& panel, bool active) {
    if (SceneObject* object = panel.Get()) object->SetActive(active);
}
}  // namespace

void craftingmenu::Start() {
    // Set directly instead of through BeginOpen, so the configured animator is kept and its speeds
    // are not written here.
    m_IsOpen = true;
    ListenToInventory();
    Close(true);
}

void craftingmenu::OnChanged_State() {
    const InventoryController* inventory = m_Inventory.Get();
    if (inventory && OpensFor(*inventory)) {
        SetPanelActive(inventorygm, true);
        SetPanelActive(charactergm, true);
        return;
    }
    Close(false);
    SetPanelActive(charactergm, false);
    SetPanelActive(craftingm, false);
}

void craftingmenu::Open() {
    // An open frame only refreshes; a closed one is shown without rewriting the animator speeds.
    if (m_IsOpen)
        SetTrigger("Refresh");
    else
        Show(false);
}

void craftingmenu::Close(bool instant) {
    m_IsOpen = false;
}

}  // namespace cw
