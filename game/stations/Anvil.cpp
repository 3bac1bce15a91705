/*
 * Runs a repair as a chain of notifications around two item holders. A change of the input holder
 * decides whether its item can be repaired, works out the materials and sets the ready flag; the
 * activity's start check then launches a timed routine. When the time is up the routine sends
 * RepairFinished, whose handler moves the item and takes the materials, and then restores the
 * durability. Inventory changes recount the materials and can stop a running repair. Awake creates
 * the holders, so restoring saved contents waits for them.
 */
#include "game/stations/Anvil.h"

#include <cmath>

#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemContainer.h"
#include "game/stations/StationSave.h"

namespace cw {

namespace {

constexpr const char* kRepairRoutine = "C_Repair";

// The inventory controller's database comes first, the game controller's is the fallback; the
// result can be null, so callers check it.
const ItemDatabase* Items() {
    if (InventoryController* inventory = InventoryController::Instance())
        if (const ItemDatabase* database = inventory->Database()) return database;
    return GameController::ItemDatabase().get();
}

}  // namespace

void Anvil::Awake() {
    m_InputHolder = std::make_shared<ItemHolder>();
    m_ResultHolder = std::make_shared<ItemHolder>();
    m_InputHolder->Updated.AddListener(
        Message<ItemHolder>::Listener::Bind<&Anvil::On_InputHolderUpdated>(this));
    Repairing.AddStartTryer(Callback<bool()>::Bind<&Anvil::TryStart_Repairing>(this));
    Repairing.AddStopListener(Activity::Listener::Bind<&Anvil::OnStop_Repairing>(this));
    RepairFinished.AddListener(Message<>::Listener::Bind<&Anvil::On_RepairFinished>(this));
}

void Anvil::Start() {
    // Called for its side effect: finding the container also subscribes to its slot changes.
    Inventory();
}

void Anvil::OnDestroy() {
    StopAllRoutines();
}

// The handle remembers the container, so the listener is added on the lookup that finds it and not
// on every call. While nothing is found the handle stays empty and the next call tries again.
ItemContainer* Anvil::Inventory() {
    if (ItemContainer* container = m_Inventory.Get()) return container;
    InventoryController* inventory = InventoryController::Instance();
    ItemContainer* container =
        inventory ? inventory->FindCollection(InventoryController::kInventoryName) : nullptr;
    if (container) {
        m_Inventory = Handle<ItemContainer>(container);
        container->Slot_Refreshed.AddListener(
            Message<Slot>::Listener::Bind<&Anvil::On_InventorySlotRefreshed>(this));
    }
    return container;
}

void Anvil::OnInteract(PlayerEventHandler&) {
    if (InventoryController* inventory = InventoryController::Instance())
        inventory->OpenAnvil.Try(Handle<Anvil>(this));
}

// A ratio of 1 means no wear. It also stands in when there is no durability value or its default
// is 0, which could not be divided by.
float Anvil::DurabilityRatio() const {
    if (!m_InputItem.DurabilityProperty) return 1;
    const ItemProperty::Float durability = m_InputItem.DurabilityProperty->Float();
    return durability.Default() != 0 ? durability.Ratio() : 1;
}

void Anvil::On_InputHolderUpdated(const ItemHolder&) {
    const SavableItemPtr& item = m_InputHolder->CurrentItem();
    ItemProperty::Value* durability = item ? item->GetPropertyValue(kDurability) : nullptr;
    const bool craftable =
        item && item->ItemData() && item->ItemData()->IsCraftable() && item->ItemData()->Recipe();
    bool repairable = false;
    // Only an exact ratio of 1 counts as whole: 40 of 100 gives 0.4 and can be repaired, 100 of
    // 100 cannot.
    if (durability && craftable && durability->Float().Default() != 0)
        repairable = durability->Float().Ratio() != 1;
    if (repairable) {
        m_InputItem.Recipe = item->ItemData()->Recipe();
        m_InputItem.DurabilityProperty = durability;
        // The list must be ready before the flag is announced, because listeners of the flag read
        // the materials.
        CalculateRequiredItems(*m_InputItem.Recipe, durability->Float().Ratio());
        InputItemReadyForRepair.SetAndForceUpdate(true);
    } else {
        InputItemReadyForRepair.SetAndForceUpdate(false);
        Repairing.ForceStop();
    }
}

void Anvil::CalculateRequiredItems(const Recipe& recipe, float durabilityRatio) {
    ItemContainer* inventory = Inventory();
    std::vector<RequiredItem> required;
    required.reserve(recipe.RequiredItems().size());
    for (const auto& material : recipe.RequiredItems()) {
        RequiredItem entry;
        entry.Name = material.Name();
        // Nearest whole number, halves to the even neighbour (the default rounding mode).
        const float share =
            m_RequirementRatio * ((1 - durabilityRatio) * static_cast<float>(material.Amount()));
        // With the ratio at 0.6, an item at half durability and 10 units in the recipe, the share
        // is 0.6 * 0.5 * 10 = 3, so 4 are needed. A share that rounds to 0 still costs 1.
        entry.Needs = static_cast<int32_t>(std::nearbyint(share)) + 1;
        // Without an inventory nothing is held, so any material with a need of 1 or more blocks
        // the repair.
        entry.Has = inventory ? inventory->GetItemCount(entry.Name) : 0;
        required.push_back(std::move(entry));
    }
    m_RequiredItems = std::move(required);
}

// An empty list counts as enough, so a recipe without materials can be repaired for free.
bool Anvil::AllEnough() const {
    for (const auto& entry : m_RequiredItems)
        if (!entry.HasEnough()) return false;
    return true;
}

bool Anvil::HasRequiredItems() {
    if (AllEnough()) return true;
    Repairing.ForceStop();
    return false;
}

void Anvil::On_InventorySlotRefreshed(const Slot&) {
    if (InputItemReadyForRepair.Get() && m_InputItem.Recipe) {
        CalculateRequiredItems(*m_InputItem.Recipe, DurabilityRatio());
        // The flag is already true; forcing the update tells listeners that the material counts
        // behind it have changed.
        InputItemReadyForRepair.SetAndForceUpdate(true);
    }
    // Materials are taken only at the end, so they can be spent elsewhere during a repair; once
    // one falls short, the repair stops.
    if (Repairing.Active() && InputItemReadyForRepair.Get() && !AllEnough()) Repairing.ForceStop();
}

bool Anvil::TryStart_Repairing() {
    if (!InputItemReadyForRepair.Get() || !m_InputItem.Recipe) return false;
    // The repaired item would replace what lies in the result slot.
    if (m_ResultHolder->HasItem()) return false;
    if (!HasRequiredItems()) return false;
    // Kept apart from the input holder, since the routine still needs the item after the finish
    // handler has emptied the input.
    m_Repaired = m_InputHolder->CurrentItem();
    StartRoutine(C_Repair(), kRepairRoutine);
    return true;
}

Routine Anvil::C_Repair() {
    // Only the worn share of the duration is needed: at ratio 0.75 a recipe of 10 seconds takes
    // 2.5.
    const float required = (1 - DurabilityRatio()) * static_cast<float>(m_InputItem.Recipe->Duration());
    float elapsed = 0;
    // A repair of no time still ends on the next frame, after the activity has started.
    if (required <= 0) co_await NextFrame{};
    // Steps follow game time, not frames, so a repair takes its time at any frame rate.
    double last = Time::NowPrecise();
    while (elapsed < required) {
        co_await NextFrame{};
        // Catches up on long frames: after 0.35 s three steps run and the remaining 0.05 s counts
        // towards the next one.
        while (elapsed < required && Time::NowPrecise() - last >= UPDATE_INTERVAL - kStepSlack) {
            last += UPDATE_INTERVAL;
            elapsed += UPDATE_INTERVAL;
            RepairProgress.Set(elapsed / required);
        }
    }
    RepairProgress.Set(0);
    // A local copy, because emptying the input during RepairFinished can force a stop, and
    // OnStop_Repairing clears m_Repaired.
    const SavableItemPtr item = m_Repaired;
    ItemProperty::Value* durability = item ? item->GetPropertyValue(kDurability) : nullptr;
    RepairFinished.Send();
    if (durability) {
        // Written after the handlers have run, so a recount set off by taking the materials still
        // reads the worn value.
        ItemProperty::Float full = durability->Float();
        full.SetCurrent(full.Default());
        durability->SetValue(ItemProperty::Type::Float, full);
    }
    m_Repaired.reset();
}

void Anvil::On_RepairFinished() {
    const SavableItemPtr item = m_InputHolder->CurrentItem();
    // With nothing in the input, no materials are taken either.
    if (!item) return;
    // The materials of the repair, worked out before the input changes.
    const std::vector<RequiredItem> materials = m_RequiredItems;
    if (!m_ResultHolder->HasItem()) {
        m_InputHolder->SetItem(nullptr);
        m_ResultHolder->SetItem(item);
    }
    if (ItemContainer* inventory = Inventory())
        for (const auto& entry : materials) inventory->RemoveItems(entry.Name, entry.Needs);
}

// Ending the routine here means RepairFinished is not sent, so an early stop leaves the materials
// and the durability as they were.
void Anvil::OnStop_Repairing() {
    StopAllRoutines();
    m_Repaired.reset();
    RepairProgress.Set(0);
}

void Anvil::SaveItems() {
    if (StationSave* save = StationSave::Find()) save->SaveObjectItems(id);
}

void Anvil::SetItems(int32_t inputId, float inputDurability, int32_t resultId, int32_t resultAmount) {
    StartRoutine(C_SetItems(inputId, inputDurability, resultId, resultAmount), "C_SetItems");
}

Routine Anvil::C_SetItems(int32_t inputId, float inputDurability, int32_t resultId, int32_t resultAmount) {
    while (!m_InputHolder || !m_ResultHolder) co_await NextFrame{};
    const ItemDatabase* database = Items();
    ItemDataPtr data;
    if (database && inputId >= 0 && database->FindItemById(inputId, data)) {
        auto item = std::make_shared<SavableItem>(data, 1);
        // A negative, infinite or NaN value is ignored and the new item keeps the durability it
        // was created with.
        if (ItemProperty::Value* durability = item->GetPropertyValue(kDurability);
            durability && inputDurability >= 0 && std::isfinite(inputDurability)) {
            ItemProperty::Float worn = durability->Float();
            // Capped at the default: a stored 150 on an item with a default of 100 becomes 100.
            worn.SetCurrent(std::min(inputDurability, worn.Default()));
            durability->SetValue(ItemProperty::Type::Float, worn);
        }
        m_InputHolder->SetItem(item);
    }
    // An unknown id or an amount below 1 leaves the result holder untouched.
    if (database && resultId >= 0 && resultAmount >= 1 && database->FindItemById(resultId, data))
        m_ResultHolder->SetItem(std::make_shared<SavableItem>(data, resultAmount));
}

}  // namespace cw
