/*
 * Hands a world item's stack to the inventory and removes the object once nothing of the stack is
 * left. The stack comes from Awake, by configured name, or from outside through SetItemToAdd.
 * OnInteract then spends it, possibly over several visits.
 */
#include "game/stations/ItemPickup.h"

#include <memory>
#include <string>

#include "engine/core/FormatText.h"
#include "engine/scene/Engine.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "game/core/GameEvents.h"
#include "game/items/GUIController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDatabase.h"
#include "game/ui/MessageDisplayer.h"

namespace cw {

void ItemPickup::Awake() {
    // Without a configured name, a stack set from outside stays untouched.
    if (m_DefaultItem.empty()) return;
    InventoryController* inventory = InventoryController::Instance();
    const ItemDatabase* database = inventory ? inventory->Database() : nullptr;
    ItemDataPtr data;
    if (database && database->FindItemByName(m_DefaultItem, data))
        m_ItemToAdd = std::make_shared<SavableItem>(data, m_DefaultAmount);
}

void ItemPickup::OnInteract(PlayerEventHandler&) {
    if (m_PickupMethod != PickupMethod::OnInteract || !m_ItemToAdd) return;
    GUIController* gui = GUIController::Instance();
    ItemContainer* inventory = gui ? gui->FindContainer(InventoryController::kInventoryName) : nullptr;
    // Stays 0 when there is no GUI or container, so the code below then keeps the whole stack in
    // the world.
    int32_t added = 0;
    if (inventory && inventory->TryAddItem(m_ItemToAdd, added) && added > 0) {
        if (m_OnDestroySound)
            if (AudioUtils* audio = GameController::Audio())
                audio->Play2D(m_OnDestroySound, m_OnDestroyVolume);
        if (MessageDisplayer* messages = MessageDisplayer::Instance())
            messages->PushMessage(FormatText(kPickedUpMessage, {m_ItemToAdd->Name(), std::to_string(added)}),
                                  Color::Clear(), kMessageLineHeight);
        if (GameEvents* events = GameEvents::Current())
            events->PickedUp.Send(ItemReport{m_ItemToAdd->Name(), added});
    }
    // Relies on the stack still showing its count from before the add. With 5 in the stack and 3
    // added, 2 stay here; with all 5 added, the object is destroyed.
    const int32_t left = m_ItemToAdd->CurrentInStack() - added;
    if (left > 0) {
        // A full inventory leaves the rest lying here instead of destroying it.
        m_ItemToAdd->SetCurrentInStack(left);
        return;
    }
    Engine::Current().Destroy(&GameObject());
}

}  // namespace cw
