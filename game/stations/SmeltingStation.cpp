/*
 * Burns fuel to turn input items into results, one unit at a time. Every change in the fuel, input
 * or result slots reaches On_HolderUpdated, which starts or stops the fire by asking IsBurnable.
 * While it burns, C_Burn calls BurnStep at a fixed interval, and BurnStep's own changes to items
 * can come back through the same listener and put the fire out midway. IsBurning drives the
 * particles, sound, light and damage area through its change listener.
 */
#include "game/stations/SmeltingStation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/AudioUtils.h"
#include "game/core/GameController.h"
#include "game/items/CollectionUtils.h"
#include "game/items/InventoryController.h"
#include "game/stations/StationSave.h"
#include "game/world/Firelight.h"

namespace cw {

namespace {

constexpr const char* kBurnRoutine = "C_Burn";

const ItemDatabase* Items() {
    if (InventoryController* inventory = InventoryController::Instance())
        if (const ItemDatabase* database = inventory->Database()) return database;
    return GameController::ItemDatabase().get();
}

float CurrentOf(const ItemProperty::Value* value) {
    return value ? value->Float().Current() : 0.0f;
}

// Changes a copy and writes it back, since the property only takes the new number through
// SetValue. The pointer must not be null here, unlike in CurrentOf.
void SetCurrent(ItemProperty::Value* value, float current) {
    ItemProperty::Float f = value->Float();
    f.SetCurrent(current);
    value->SetValue(ItemProperty::Type::Float, f);
}

/// A new item of kind `id` with `amount` and default values in `holder`; false for an unknown id.
bool FillFromId(ItemHolder& holder, int32_t id, int32_t amount) {
    const ItemDatabase* database = Items();
    ItemDataPtr data;
    // A rejected id or an amount below 1 leaves the holder's contents as they were.
    if (!database || id < 0 || !database->FindItemById(id, data) || amount < 1) return false;
    holder.SetItem(std::make_shared<SavableItem>(data, amount));
    return true;
}

}  // namespace

void SmeltingStation::Awake() {
    // The holders exist from the moment the station is made, so contents handed over by
    // the scene save right after a clone never wait and a save never finds them missing.
    m_FuelSlot = std::make_shared<ItemHolder>();
    m_InputSlot = std::make_shared<ItemHolder>();
    const auto listener = Message<ItemHolder>::Listener::Bind<&SmeltingStation::On_HolderUpdated>(this);
    m_FuelSlot->Updated.AddListener(listener);
    m_InputSlot->Updated.AddListener(listener);
    m_LootSlots = InventoryController::CreateListOfHolders(std::max(m_LootContainerSize, 0));
    // A freed result slot lets a fire that waited for room burn on.
    for (const auto& slot : m_LootSlots) slot->Updated.AddListener(listener);
    IsBurning.AddChangeListener(Value<bool>::Listener::Bind<&SmeltingStation::OnChanged_IsBurning>(this));
    // Forced, so the listener added just above runs even if the value is already false and puts
    // the effects into their unlit state.
    IsBurning.SetAndForceUpdate(false);
}

// Ends the burn and any waiting restore without going through StopBurning, so no change of
// IsBurning is announced during destruction.
void SmeltingStation::OnDestroy() {
    StopAllRoutines();
    m_BurningHandler = 0;
}

void SmeltingStation::OnInteract(PlayerEventHandler&) {
    InventoryController* inventory = InventoryController::Instance();
    if (!inventory) return;
    if (m_Type == SmeltingStationType::Campfire)
        inventory->OpenCampfire.Try(Handle<SmeltingStation>(this));
    else
        inventory->OpenFurnace.Try(Handle<SmeltingStation>(this));
}

bool SmeltingStation::ResultFits(const std::string& resultName) const {
    const ItemDatabase* database = Items();
    ItemDataPtr result;
    // An unknown result is warned about and consumed; it never holds the fire back.
    if (!database || !database->FindItemByName(resultName, result)) return true;
    for (const auto& slot : m_LootSlots) {
        if (!slot->HasItem()) return true;
        const SavableItemPtr& item = slot->CurrentItem();
        // Room for one unit is enough, because BurnStep adds results singly. With a stack size of
        // 20, a stack of 19 fits and one of 20 does not.
        if (item->Id() == result->Id() && item->CurrentInStack() < result->StackSize()) return true;
    }
    return false;
}

bool SmeltingStation::IsBurnable() const {
    if (!m_FuelSlot || !m_FuelSlot->HasItem() || !m_InputSlot->HasItem()) return false;
    const SavableItemPtr& fuel = m_FuelSlot->CurrentItem();
    const SavableItemPtr& input = m_InputSlot->CurrentItem();
    const ItemProperty::Value* burn = input->GetPropertyValue(kBurnTime);
    const ItemProperty::Value* result = input->GetPropertyValue(kBurnResult);
    if (!fuel->GetPropertyValue(kFuelTime) || !burn || !result) return false;
    // A finished unit waits for a free result slot; one still in work may burn on.
    return CurrentOf(burn) > 0 || ResultFits(result->String());
}

void SmeltingStation::TakeValues() {
    // The items are held along with the raw property pointers, so that they stay alive while the
    // pointers are in use, even if the player takes them out of the slots.
    m_FuelItem = m_FuelSlot->CurrentItem();
    m_InputItem = m_InputSlot->CurrentItem();
    m_FuelTimeProperty = m_FuelItem->GetPropertyValue(kFuelTime);
    m_BurnTimeProperty = m_InputItem->GetPropertyValue(kBurnTime);
    const ItemProperty::Value* result = m_InputItem->GetPropertyValue(kBurnResult);
    m_ItemResult = result ? result->String() : std::string();
}

void SmeltingStation::On_HolderUpdated(const ItemHolder&) {
    const bool burnable = IsBurnable();
    if (burnable && !IsBurning.Get()) {
        // The values are taken before IsBurning changes, so its listeners already find them set.
        TakeValues();
        IsBurning.Set(true);
        m_BurningHandler = StartRoutine(C_Burn(), kBurnRoutine);
    } else if (burnable) {
        // Another item put in while burning is counted by its own values.
        if (m_FuelSlot->CurrentItem() != m_FuelItem || m_InputSlot->CurrentItem() != m_InputItem)
            TakeValues();
    } else if (IsBurning.Get()) {
        StopBurning();
    }
}

Routine SmeltingStation::C_Burn() {
    // Steps follow game time, not frames: a frame that covers several 0.1 s steps runs all
    // of them, so a burn takes its time at any frame rate.
    double last = Time::NowPrecise();
    while (true) {
        // Waiting a frame first lets the starter store the routine's handle before any step can
        // call StopBurning.
        co_await NextFrame{};
        while (Time::NowPrecise() - last >= UPDATE_INTERVAL - kStepSlack) {
            // Advances by one step instead of jumping to the present time, so the remainder
            // carries over: a frame of 0.25 s runs two steps and leaves 0.05 s for later. The
            // slack counts a step that falls a hair short.
            last += UPDATE_INTERVAL;
            if (!BurnStep()) co_return;
        }
    }
}

// Runs one interval of burning and answers whether the fire goes on; false ends C_Burn.
bool SmeltingStation::BurnStep() {
    if (!m_FuelSlot->HasItem() || !m_InputSlot->HasItem()) {
        StopBurning();
        return false;
    }
    if (m_FuelSlot->CurrentItem() != m_FuelItem || m_InputSlot->CurrentItem() != m_InputItem) TakeValues();
    if (!m_BurnTimeProperty || !m_FuelTimeProperty) {
        StopBurning();
        return false;
    }

    // Input. A unit that finished earlier and waited for room is not counted further.
    ItemProperty::Float burn = m_BurnTimeProperty->Float();
    if (burn.Current() > 0) SetCurrent(m_BurnTimeProperty, burn.Current() - UPDATE_INTERVAL);
    // Writing the value can put the fire out through the listener, for instance when the unit is
    // done and no result slot is free. StopBurning has then nulled the property pointers, so going
    // on would dereference null.
    if (!IsBurning.Get()) return false;
    burn = m_BurnTimeProperty->Float();
    // With a burn time of 10 and 7.5 left, the progress is 0.25.
    Progress.Set(1 - burn.Current() / burn.Default());

    if (burn.Current() <= 0) {
        const ItemDatabase* database = Items();
        ItemDataPtr result;
        // Looked up before the input slot changes, because emptying that slot can lead to
        // StopBurning, which clears m_ItemResult.
        const bool found = database && database->FindItemByName(m_ItemResult, result);
        if (found && !ResultFits(m_ItemResult)) {
            // Nowhere to put it: the fire waits with the unit unconsumed.
            StopBurning();
            return false;
        }
        if (!found) Log::Warning(kNoResultWarning, Name());
        // A copy of the pointer keeps the item alive after the slot lets go of it.
        const SavableItemPtr input = m_InputSlot->CurrentItem();
        const bool last = input->CurrentInStack() == 1;
        if (last) {
            m_InputSlot->SetItem(nullptr);
        } else {
            // The next unit gets its full time before the result is added. If that result fills
            // the last free slot, IsBurnable still sees time left and the fire burns on.
            SetCurrent(m_BurnTimeProperty, burn.Default());
            input->SetCurrentInStack(input->CurrentInStack() - 1);
        }
        if (found) CollectionUtils::AddItem(result, 1, m_LootSlots);
        if (last) {
            // Emptying the slot may already have stopped the fire through the listener; a second
            // call then has no routine left to stop.
            StopBurning();
            return false;
        }
        if (!IsBurning.Get()) return false;
    }

    // Fuel.
    const ItemProperty::Float fuel = m_FuelTimeProperty->Float();
    // Fuel is used up in every step that gets this far, whether or not an input unit was finished
    // in it.
    SetCurrent(m_FuelTimeProperty, fuel.Current() - UPDATE_INTERVAL);
    if (!IsBurning.Get()) return false;
    if (m_FuelTimeProperty->Float().Current() > 0) return true;
    const SavableItemPtr fuelItem = m_FuelSlot->CurrentItem();
    if (fuelItem->CurrentInStack() == 1) {
        m_FuelSlot->SetItem(nullptr);
        StopBurning();
        return false;
    }
    // The default comes from the copy read before the countdown, and fuelItem is a local pointer,
    // so both stay usable if the listener stops the fire in between.
    SetCurrent(m_FuelTimeProperty, fuel.Default());
    fuelItem->SetCurrentInStack(fuelItem->CurrentInStack() - 1);
    return IsBurning.Get();
}

void SmeltingStation::StopBurning() {
    m_BurnTimeProperty = nullptr;
    m_FuelTimeProperty = nullptr;
    m_FuelItem.reset();
    m_InputItem.reset();
    m_ItemResult.clear();
    // The listener of this change resets Progress and the effects, so the item values are already
    // cleared when it runs.
    IsBurning.Set(false);
    // Zero means no burn routine is running; clearing the handle keeps a later call from stopping
    // a routine that has already ended.
    if (m_BurningHandler != 0) {
        StopRoutine(m_BurningHandler);
        m_BurningHandler = 0;
    }
}

void SmeltingStation::OnChanged_IsBurning() {
    const bool burning = IsBurning.Get();
    if (ParticleSystem* fire = m_Fire.Get()) {
        if (burning)
            fire->Play(true);
        else
            fire->Stop(true);
    }
    if (AudioSource* source = m_FireSource.Get()) {
        // Starts silent so the fade below brings the sound in. The source is not stopped here when
        // the fire goes out, so a relight that finds it still playing only raises the volume
        // again.
        if (burning && !source->IsPlaying()) {
            source->SetLoop(true);
            source->SetVolume(0);
            source->Play();
        }
        if (AudioUtils* audio = GameController::Audio())
            audio->LerpVolumeOverTime(source, burning ? m_FireVolume : 0.0f, m_FireVolume / kFireFadeSeconds);
        else
            source->SetVolume(burning ? m_FireVolume : 0.0f);
    }
    if (SceneObject* area = m_DamageArea.Get()) area->SetActive(burning);
    if (!burning) Progress.Set(0);
    if (Firelight* light = m_FireLight.Get()) light->Toggle(burning);
}

void SmeltingStation::SaveItems() {
    if (StationSave* save = StationSave::Find()) save->SaveObjectItems(id);
}

void SmeltingStation::SetItems(int32_t fuelId, int32_t fuelAmount, int32_t inputId, int32_t inputAmount) {
    StartRoutine(C_SetItems(fuelId, fuelAmount, inputId, inputAmount), "C_SetItems");
}

void SmeltingStation::SetLootItems(const std::vector<int32_t>& ids, const std::vector<int32_t>& amounts,
                                   const std::vector<int32_t>&) {
    StartRoutine(C_SetLootItems(ids, amounts), "C_SetLootItems");
}

Routine SmeltingStation::C_SetItems(int32_t fuelId, int32_t fuelAmount, int32_t inputId,
                                    int32_t inputAmount) {
    while (!HoldersExist()) co_await NextFrame{};
    // Filling the slots notifies On_HolderUpdated, so a restored station lights itself once both
    // hold burnable items. The new items carry default values, so a half-burnt unit starts over.
    FillFromId(*m_FuelSlot, fuelId, fuelAmount);
    FillFromId(*m_InputSlot, inputId, inputAmount);
}

// Takes the lists by value because the routine may wait for frames after the caller's vectors are
// gone.
Routine SmeltingStation::C_SetLootItems(std::vector<int32_t> ids, std::vector<int32_t> amounts) {
    while (!HoldersExist()) co_await NextFrame{};
    // A missing amount becomes 0, which FillFromId rejects, so that slot keeps its contents.
    for (size_t i = 0; i < m_LootSlots.size() && i < ids.size(); ++i)
        FillFromId(*m_LootSlots[i], ids[i], i < amounts.size() ? amounts[i] : 0);
}

}  // namespace cw
