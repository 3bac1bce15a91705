/*
 * Installs itself as the handler behind the inventory's OpenLootContainer attempt, which
 * LootObject::OnInteract calls, and answers whether the loot screen opened.
 */
#include "game/stations/LootContainerOpener.h"

#include "engine/scene/Engine.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/stations/LootObject.h"

namespace cw {

void LootContainerOpener::OnEnable() {
    if (m_Installed) return;
    m_Installed = true;
    // The inventory controller may wake after the screen when both are built together.
    Engine::Current().WhenBuilt([self = Handle<LootContainerOpener>(this)] {
        LootContainerOpener* opener = self.Get();
        InventoryController* inventory = InventoryController::Instance();
        if (!opener || !inventory) return;
        inventory->OpenLootContainer.SetTryer(Attempt<Handle<LootObject>>::GenericTryerDelegate::Bind<
                                              &LootContainerOpener::Try_OpenLootContainer>(opener));
    });
}

bool LootContainerOpener::Try_OpenLootContainer(Handle<LootObject> loot) {
    InventoryController* inventory = InventoryController::Instance();
    LootObject* container = loot.Get();
    if (!inventory || !container || !inventory->IsClosed()) return false;
    // The state switch can be refused, so the container is recorded and the panel bound only
    // afterwards; a refusal leaves both as they were.
    if (!inventory->SetState.Try(ET::InventoryState::Loot)) return false;
    m_CurLootObject = loot;
    if (ItemContainer* panel = m_ItemContainer.Get()) panel->Setup(container->ItemHolders());
    return true;
}

// Closing the inventory does not clear this, so it still gives the last container opened;
// LootObject::IsOpen tells whether one is showing.
LootObject* LootContainerOpener::CurrentLootObject() const {
    return m_CurLootObject.Get();
}

}  // namespace cw
