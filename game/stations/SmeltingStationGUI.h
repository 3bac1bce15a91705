#pragma once
// The screen of one station type (one for furnaces, one for campfires) on the inventory
// screen: it answers the inventory's request to open a station of its type, binds its fuel,
// input and result containers to that station's holders, shows the burn progress and
// mirrors the fire, and asks the station to save its contents when the screen closes.
// Its object stays active; the panel it belongs to shows and hides by the inventory state.

#include "engine/scene/Handle.h"
#include "game/core/GUIBehaviour.h"
#include "game/core/Value.h"
#include "game/stations/SmeltingStationType.h"

namespace cw {

class Image;
class ItemContainer;
class SmeltingStation;

class SmeltingStationGUI : public GUIBehaviour {
public:
    static constexpr const char* kInputName = "Input";
    static constexpr const char* kFuelName = "Fuel";

    /// Mirrors the open station's burning.
    Value<bool> IsBurning{false};

    SmeltingStation* CurrentStation() const;
    ItemContainer* InputContainer() const;
    ItemContainer* FuelContainer() const;

    /// Tryer of OpenFurnace or OpenCampfire (by type): only while the inventory is closed.
    bool Try_OpenSmeltingStation(Handle<SmeltingStation>& station);

    void Awake() override;
    void OnDestroy() override;

    // Configured.
    SmeltingStationType m_Type = SmeltingStationType::Furnace;
    Handle<ItemContainer> m_LootContainer;
    Handle<Image> m_ProgressBar;

    void OnChanged_State();
    void OnChanged_StationProgress();
    void OnChanged_StationIsBurning();

private:
    void Forget();

    Handle<SmeltingStation> m_CurrentStation;
    Handle<ItemContainer> m_Input;
    Handle<ItemContainer> m_Fuel;
};

}  // namespace cw
