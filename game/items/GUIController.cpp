/*
 * Collects the containers below the interface root once, then answers name lookups from that list.
 * It also tests the pointer against the selection blockers and picks the sound for an inventory
 * state.
 */
#include "game/items/GUIController.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/core/GameController.h"
#include "game/items/ItemContainer.h"

namespace cw {

void GUIController::Awake() {
    m_Player = Handle<PlayerEventHandler>(GameController::LocalPlayer());
    // Cleared first so that a repeated Awake does not list containers twice.
    m_Containers.clear();
    for (ItemContainer* container : GameObject().GetComponentsInChildren<ItemContainer>(true))
        m_Containers.emplace_back(container);
}

ItemContainer* GUIController::FindContainer(std::string_view name) const {
    // Handles are checked on every lookup because a container may have been destroyed since Awake.
    // With duplicate names the first in hierarchy order wins.
    for (const auto& container : m_Containers)
        if (container && container->Name() == name) return container.Get();
    return nullptr;
}

ItemContainer* GUIController::GetContainer(std::string_view name) const {
    if (ItemContainer* container = FindContainer(name)) return container;
    Log::Warning("No container with the name " + std::string(name) + " found!");
    return nullptr;
}

bool GUIController::MouseOverSelectionKeeper() const {
    const Vector2 pointer = Input::MousePosition();
    // A blocker counts only while it is active in the hierarchy, so a hidden panel does not hold
    // the selection.
    for (const auto& blocker : m_SelectionBlockers)
        if (blocker && blocker->GameObject().ActiveInHierarchy() && blocker->ContainsScreenPoint(pointer))
            return true;
    return false;
}

void GUIController::On_InventoryStateChanged(ET::InventoryState state) {
    // Every state other than Closed uses the open clip, so switching between two open states plays
    // it too.
    const ItemProperty::SoundClip& clip =
        state == ET::InventoryState::Closed ? m_InventoryCloseClip : m_InventoryOpenClip;
    if (m_PlaySound) m_PlaySound(clip);
}

}  // namespace cw
