/*
 * Connects one station screen to whichever station the player opens. Once the scene is built, the
 * screen installs itself as the tryer of the furnace or the campfire request; a successful try
 * stores the station's handle, listens to its burning and progress, and points the containers at
 * its slots. Closing the inventory saves the station, then drops the listeners and the handle. The
 * station is held by handle throughout, so one destroyed while open reads as null.
 */
#include "game/stations/SmeltingStationGUI.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/stations/SmeltingStation.h"

namespace cw {

namespace {
// Null when no descendant has the name and also when the one found has no container, so the
// handles made from it are tested before use.
ItemContainer* ContainerBelow(SceneObject& root, const char* name) {
    SceneObject* found = root.FindDescendant(name);
    return found ? found->GetComponent<ItemContainer>() : nullptr;
}
}  // namespace

void SmeltingStationGUI::Awake() {
    m_Input = Handle<ItemContainer>(ContainerBelow(GameObject(), kInputName));
    m_Fuel = Handle<ItemContainer>(ContainerBelow(GameObject(), kFuelName));
    // The inventory controller may wake after the screen: hook up once the build has woken.
    GameObject().GetScene().GetEngine().WhenBuilt([self = Handle<SmeltingStationGUI>(this)] {
        // This runs later than Awake, so the screen is captured as a handle and looked up again;
        // if it is gone by then, nothing is hooked up.
        SmeltingStationGUI* gui = self.Get();
        InventoryController* inventory = InventoryController::Instance();
        if (!gui || !inventory) return;
        using OpenTryer = Attempt<Handle<SmeltingStation>>::GenericTryerDelegate;
        const auto tryer = OpenTryer::Bind<&SmeltingStationGUI::Try_OpenSmeltingStation>(gui);
        if (gui->m_Type == SmeltingStationType::Campfire)
            inventory->OpenCampfire.SetTryer(tryer);
        else
            inventory->OpenFurnace.SetTryer(tryer);
        inventory->State.AddChangeListener(
            Value<ET::InventoryState>::Listener::Bind<&SmeltingStationGUI::OnChanged_State>(gui));
    });
}

void SmeltingStationGUI::OnDestroy() {
    Forget();
}

bool SmeltingStationGUI::Try_OpenSmeltingStation(Handle<SmeltingStation>& handle) {
    InventoryController* inventory = InventoryController::Instance();
    SmeltingStation* station = handle.Get();
    if (!inventory || !station || !inventory->IsClosed()) return false;
    const auto state =
        m_Type == SmeltingStationType::Campfire ? ET::InventoryState::Campfire : ET::InventoryState::Furnace;
    // The inventory must accept the state before the station is bound: a refusal leaves no handle
    // stored and no listener added.
    if (!inventory->SetState.Try(state)) return false;
    m_CurrentStation = handle;
    station->IsBurning.AddChangeListener(
        Value<bool>::Listener::Bind<&SmeltingStationGUI::OnChanged_StationIsBurning>(this));
    station->Progress.AddChangeListener(
        Value<float>::Listener::Bind<&SmeltingStationGUI::OnChanged_StationProgress>(this));
    // The listeners report later changes, so the present progress is copied by hand here, as the
    // burning flag is below.
    OnChanged_StationProgress();
    if (ItemContainer* input = m_Input.Get()) input->Setup(station->InputSlot());
    if (ItemContainer* fuel = m_Fuel.Get()) fuel->Setup(station->FuelSlot());
    if (ItemContainer* loot = m_LootContainer.Get()) loot->Setup(station->LootSlots());
    IsBurning.Set(station->IsBurning.Get());
    return true;
}

void SmeltingStationGUI::OnChanged_State() {
    InventoryController* inventory = InventoryController::Instance();
    // Opening changes the state too, so the station is let go just when the inventory has become
    // closed.
    if (!m_CurrentStation.Get() || !inventory || !inventory->IsClosed()) return;
    // Closing the screen is when the station's contents are kept.
    m_CurrentStation->SaveItems();
    // Comes after the save, which still needs the handle that Forget clears.
    Forget();
}

// Removal binds the same method and object again to name the listener added on opening. With no
// station there is nothing to remove, so OnDestroy may call it whether or not the screen was in
// use.
void SmeltingStationGUI::Forget() {
    if (SmeltingStation* station = m_CurrentStation.Get()) {
        station->IsBurning.RemoveChangeListener(
            Value<bool>::Listener::Bind<&SmeltingStationGUI::OnChanged_StationIsBurning>(this));
        station->Progress.RemoveChangeListener(
            Value<float>::Listener::Bind<&SmeltingStationGUI::OnChanged_StationProgress>(this));
    }
    m_CurrentStation = {};
}

void SmeltingStationGUI::OnChanged_StationProgress() {
    SmeltingStation* station = m_CurrentStation.Get();
    if (Image* bar = m_ProgressBar.Get()) bar->SetFillAmount(station ? station->Progress.Get() : 0.0f);
}

void SmeltingStationGUI::OnChanged_StationIsBurning() {
    if (SmeltingStation* station = m_CurrentStation.Get()) IsBurning.Set(station->IsBurning.Get());
}

SmeltingStation* SmeltingStationGUI::CurrentStation() const {
    return m_CurrentStation.Get();
}

ItemContainer* SmeltingStationGUI::InputContainer() const {
    return m_Input.Get();
}

ItemContainer* SmeltingStationGUI::FuelContainer() const {
    return m_Fuel.Get();
}

}  // namespace cw
