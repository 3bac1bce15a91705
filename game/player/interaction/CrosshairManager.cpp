/*
 * Reacts to changes in the player hub and the inventory to decide which crosshair and hints are
 * visible. Start subscribes to both and chooses the first crosshair; from then on a new equipped
 * item, raycast record, aim or inventory state triggers its own handler. The handlers share
 * m_CurrentCrosshair, which Update refreshes each frame, and InventoryOpen is consulted to keep
 * the crosshair off an open screen.
 */
#include "game/player/interaction/CrosshairManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameController.h"
#include "game/core/IInventoryTrigger.h"
#include "game/core/PlayerEventHandler.h"
#include "game/items/IItemPickup.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemData.h"
#include "game/items/SavableItem.h"

namespace cw {

namespace {
// Casts at run time because T is an interface that unrelated component classes can implement; the
// first match in component order is returned, or null.
template <class T>
T* FindOn(SceneObject& object) {
    for (const auto& component : object.Components())
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}
}  // namespace

void CrosshairManager::Start() {
    if (!m_Player) m_Player = Handle<PlayerEventHandler>(GameController::LocalPlayer());
    PlayerEventHandler* player = m_Player.Get();
    if (!player) return;
    player->EquippedItem.AddChangeListener(
        Value<SavableItemPtr>::Listener::Bind<&CrosshairManager::OnChanged_EquippedItem>(this));
    player->Aim.AddStartListener(Activity::Listener::Bind<&CrosshairManager::OnStart_Aim>(this));
    player->Aim.AddStopListener(Activity::Listener::Bind<&CrosshairManager::OnStop_Aim>(this));
    player->RaycastData.AddChangeListener(
        Value<RaycastDataPtr>::Listener::Bind<&CrosshairManager::OnChanged_RaycastObject>(this));
    // m_Player is public and may be reassigned, so the hub subscribed to is kept separately for
    // OnDestroy.
    m_ListeningTo = m_Player;
    if (InventoryController* inventory = InventoryController::Instance()) {
        inventory->State.AddChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&CrosshairManager::OnChanged_InventoryState>(this));
        // InventoryOpen reads this handle, so it has to be stored before the check below.
        m_Inventory = Handle<InventoryController>(inventory);
    }
    // Empty hands have a crosshair too: without one chosen here, nothing would be shown
    // until the first item is equipped.
    if (!InventoryOpen()) ChooseCrosshair();
}

void CrosshairManager::OnDestroy() {
    if (PlayerEventHandler* player = m_ListeningTo.Get()) {
        player->EquippedItem.RemoveChangeListener(
            Value<SavableItemPtr>::Listener::Bind<&CrosshairManager::OnChanged_EquippedItem>(this));
        player->RaycastData.RemoveChangeListener(
            Value<RaycastDataPtr>::Listener::Bind<&CrosshairManager::OnChanged_RaycastObject>(this));
    }
    if (InventoryController* inventory = m_Inventory.Get())
        inventory->State.RemoveChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&CrosshairManager::OnChanged_InventoryState>(this));
    m_ListeningTo.Reset();
    m_Inventory.Reset();
}

bool CrosshairManager::InventoryOpen() const {
    const InventoryController* inventory = m_Inventory.Get();
    // Without an inventory controller the screen counts as closed.
    return inventory && !inventory->IsClosed();
}

void CrosshairManager::Update() {
    if (PlayerEventHandler* player = m_Player.Get())
        if (m_CurrentCrosshair) m_CurrentCrosshair->Update(*player);
}

void CrosshairManager::OnChanged_RaycastObject() {
    PlayerEventHandler* player = m_Player.Get();
    if (!player) return;
    if (InventoryOpen()) {
        if (SceneObject* open = m_OpenMessage.Get()) open->SetActive(false);
        m_GrabMessage.Toggle(false);
        if (m_CurrentCrosshair) m_CurrentCrosshair->SetActive(false);
        return;
    }
    IInventoryTrigger* trigger = nullptr;
    IItemPickup* pickup = nullptr;
    SceneObject* object = nullptr;
    const RaycastDataPtr& data = player->RaycastData.Get();
    // The object stays null for anything not interactable, which leaves trigger and pickup null
    // and turns both hints off.
    if (data && data->ObjectIsInteractable) object = data->HitObject.Get();
    if (object) {
        trigger = FindOn<IInventoryTrigger>(*object);
        pickup = FindOn<IItemPickup>(*object);
    }
    if (SceneObject* open = m_OpenMessage.Get()) open->SetActive(trigger != nullptr);

    // A pickup's item names the line ahead of a trigger on the same object; a pickup without an
    // item falls through to the trigger.
    const SavableItemPtr item = pickup ? pickup->ItemToAdd() : nullptr;
    if (item) {
        std::string text = item->Name();
        if (item->CurrentInStack() > 1) text += " x " + std::to_string(item->CurrentInStack());
        m_GrabMessage.SetText(std::move(text));
        m_GrabMessage.Toggle(true);
    } else if (trigger) {
        // The object's own name rather than whatever the line showed last.
        m_GrabMessage.SetText(object->Name());
        m_GrabMessage.Toggle(true);
    } else {
        m_GrabMessage.Toggle(false);
    }

    if (m_CurrentCrosshair) {
        const bool aiming = player->Aim.Active();
        m_CurrentCrosshair->SetActive(!trigger && !aiming && !pickup);
    }
}

void CrosshairManager::OnChanged_EquippedItem() {
    // Choosing now would show a crosshair over the open screen; OnChanged_InventoryState chooses
    // on closing instead.
    if (InventoryOpen()) return;
    ChooseCrosshair();
}

void CrosshairManager::ChooseCrosshair() {
    // Hidden before the switch, since later calls reach only the current crosshair, and since
    // hiding the old one afterwards would blank an image that both share.
    if (m_CurrentCrosshair) m_CurrentCrosshair->SetActive(false);
    m_CurrentCrosshair = &m_DefaultCrosshair;
    PlayerEventHandler* player = m_Player.Get();
    const SavableItemPtr item = player ? player->EquippedItem.Get() : nullptr;
    if (item)
        for (CrosshairData& crosshair : m_CustomCrosshairs)
            if (crosshair.ItemName() == item->Name()) {
                // This points into m_CustomCrosshairs, so the vector must not grow or shrink while
                // the pointer is in use. With duplicate names the first entry wins.
                m_CurrentCrosshair = &crosshair;
                break;
            }
    m_CurrentCrosshair->SetActive(true);
}

void CrosshairManager::OnChanged_InventoryState() {
    Log::Info("has opend");
    const bool closed = !InventoryOpen();
    // What was equipped while the screen was open takes effect now.
    if (closed)
        ChooseCrosshair();
    else if (m_CurrentCrosshair)
        m_CurrentCrosshair->SetActive(false);
    if (!closed) {
        if (SceneObject* o = vitaly.Get()) o->SetActive(false);
        if (SceneObject* o = invoffnen.Get()) o->SetActive(false);
        Log::Info("is close");
        if (SceneObject* open = m_OpenMessage.Get()) open->SetActive(false);
        m_GrabMessage.Toggle(false);
    }
}

void CrosshairManager::OnStart_Aim() {
    if (m_CurrentCrosshair && m_CurrentCrosshair->HideWhenAiming()) m_CurrentCrosshair->SetActive(false);
}

void CrosshairManager::OnStop_Aim() {
    // Aim may stop while the inventory is open, and the crosshair has to stay hidden then.
    if (m_CurrentCrosshair && !InventoryOpen()) m_CurrentCrosshair->SetActive(true);
}

}  // namespace cw
