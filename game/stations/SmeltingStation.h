#pragma once
// A campfire or a furnace: burns the item in its input slot with the fuel in its fuel slot,
// in steps of 0.1 s whether or not its screen is open, and puts each result into its result
// slots. While it burns it plays its fire effect, fades its fire sound in, lights its fire
// light and arms its damage area. Burn progress lives in the items' "Burn Time" and
// "Fuel Time" values, so a part-burned unit keeps its remaining time when taken out.
//
// Two deliberate departures from the plain rule, both to keep items from being lost or
// made from nothing: a finished unit that no result slot can take stops the fire before the
// input is consumed (it burns on once a result slot frees up), and an input or fuel item
// exchanged while burning is counted by its own values, not by those of the item it replaced.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/core/IInventoryTrigger.h"
#include "game/core/InteractableObject.h"
#include "game/core/Value.h"
#include "game/items/ItemHolder.h"
#include "game/items/ItemPropertyValue.h"
#include "game/stations/SmeltingStationType.h"

namespace cw {

class AudioSource;
class Firelight;
class ParticleSystem;
class SceneObject;

class SmeltingStation : public InteractableObject, public IInventoryTrigger {
public:
    static constexpr float UPDATE_INTERVAL = 0.1f;
    /// Game time a step may fall short of 0.1 s by rounding and still count as due.
    static constexpr double kStepSlack = 1e-5;
    static constexpr std::string_view kFuelTime = "Fuel Time";
    static constexpr std::string_view kBurnTime = "Burn Time";
    static constexpr std::string_view kBurnResult = "Burn Result";
    static constexpr std::string_view kNoResultWarning =
        "The item has burned but no result was given, make sure the item has the 'Burn Result' property, so "
        "we know what to add as a result of burning / smelting.";
    /// Seconds over which the fire sound fades in or out.
    static constexpr float kFireFadeSeconds = 3;

    /// Scene-save id (-1 until the placement is saved or loaded).
    int32_t id = -1;
    Value<bool> IsBurning{false};
    /// 1 - the "Burn Time" ratio of the input unit in work.
    Value<float> Progress{0.0f};

    const ItemHolderPtr& FuelSlot() const { return m_FuelSlot; }
    const ItemHolderPtr& InputSlot() const { return m_InputSlot; }
    const std::vector<ItemHolderPtr>& LootSlots() const { return m_LootSlots; }
    SmeltingStationType Type() const { return m_Type; }

    void OnInteract(PlayerEventHandler& player) override;
    void StopBurning();

    void SetID(int32_t newId) { id = newId; }
    /// Asks the scene save to write this station's contents under its id.
    void SaveItems();
    /// Fills the work slots with full-time items once they exist (-1: leave empty).
    void SetItems(int32_t fuelId, int32_t fuelAmount, int32_t inputId, int32_t inputAmount);
    /// Fills result slot i with entry i once the result slots exist; durabilities are not applied.
    void SetLootItems(const std::vector<int32_t>& ids, const std::vector<int32_t>& amounts,
                      const std::vector<int32_t>& durabilities);

    void Awake() override;
    void OnDestroy() override;

    // Configured.
    SmeltingStationType m_Type = SmeltingStationType::Furnace;
    int32_t m_LootContainerSize = 6;
    Handle<ParticleSystem> m_Fire;
    Handle<AudioSource> m_FireSource;
    Handle<Firelight> m_FireLight;
    float m_FireVolume = 0.6f;
    /// Optional: an object whose activity follows the fire (the damage volume around it).
    Handle<SceneObject> m_DamageArea;

    void On_HolderUpdated(const ItemHolder& holder);
    void OnChanged_IsBurning();

private:
    bool IsBurnable() const;
    /// True when the result slots can take one more unit of the result.
    bool ResultFits(const std::string& resultName) const;
    /// Takes the counted values from the items now in the work slots.
    void TakeValues();
    bool HoldersExist() const { return m_FuelSlot != nullptr; }
    Routine C_Burn();
    /// One 0.1 s step; false when the fire went out.
    bool BurnStep();
    Routine C_SetItems(int32_t fuelId, int32_t fuelAmount, int32_t inputId, int32_t inputAmount);
    Routine C_SetLootItems(std::vector<int32_t> ids, std::vector<int32_t> amounts);

    ItemHolderPtr m_FuelSlot;
    ItemHolderPtr m_InputSlot;
    std::vector<ItemHolderPtr> m_LootSlots;
    RoutineId m_BurningHandler = 0;
    // The items whose values are counted, kept so the value pointers stay valid.
    SavableItemPtr m_FuelItem;
    SavableItemPtr m_InputItem;
    ItemProperty::Value* m_BurnTimeProperty = nullptr;
    ItemProperty::Value* m_FuelTimeProperty = nullptr;
    std::string m_ItemResult;
};

}  // namespace cw
