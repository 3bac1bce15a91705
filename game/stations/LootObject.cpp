/*
 * Keeps the contents of a world container and ties its lid to the inventory screen. Awake
 * schedules CreateHolders, and both the restore of saved contents and the top-up depend on the
 * holders it makes. OnInteract asks the inventory to open the container, and the inventory's state
 * change later closes the lid and sends Closed. The lid routine and the restore routine run
 * independently of each other.
 */
#include "game/stations/LootObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "game/core/GameController.h"
#include "game/items/InventoryController.h"
#include "game/items/ItemDatabase.h"

namespace cw {

namespace {
// Prefers the inventory controller's database and falls back to the game controller's; the result
// can be null.
const ItemDatabase* LootDatabase() {
    if (InventoryController* inventory = InventoryController::Instance())
        if (inventory->Database()) return inventory->Database();
    return GameController::ItemDatabase().get();
}
}  // namespace

void LootObject::Awake() {
    // The database belongs to the inventory controller, which may wake after this container
    // when both are built together.
    Engine::Current().WhenBuilt([self = Handle<LootObject>(this)] {
        if (LootObject* loot = self.Get()) loot->CreateHolders();
    });
}

const ItemDatabase* LootObject::Database() const {
    return LootDatabase();
}

void LootObject::CreateHolders() {
    // Runs once, so the call scheduled by Awake cannot wipe contents that were restored after an
    // earlier call.
    if (m_HoldersCreated) return;
    const ItemDatabase* database = LootDatabase();
    m_ItemHolders.clear();
    for (int32_t i = 0; i < m_Capacity; ++i) {
        auto holder = std::make_shared<ItemHolder>();
        SavableItemPtr item;
        // With capacity 8 and 3 generators, holders 3 to 7 stay empty. A generator that makes
        // nothing also leaves its holder empty, so the indices still match.
        if (i < static_cast<int32_t>(m_InitialItems.size()) && m_InitialItems[i].TryGenerate(database, item))
            holder->SetItem(item);
        m_ItemHolders.push_back(std::move(holder));
    }
    m_HoldersCreated = true;
    if (m_Cover) m_Cover->GetTransform().SetLocalRotation(Quaternion::Euler(m_CurrentRotation, 0, 0));
}

void LootObject::OnInteract(PlayerEventHandler&) {
    if (!Enabled()) return;
    InventoryController* inventory = InventoryController::Instance();
    // A refused attempt returns before the lid, the open flag or the listener is touched.
    if (!inventory || !inventory->OpenLootContainer.Try(Handle<LootObject>(this))) return;
    m_Open = true;
    MoveLid(m_OpenRotation);
    // One registration is enough to close the lid with the screen; re-adding it with every
    // opening would only call the same closing again.
    const auto listener =
        Value<ET::InventoryState>::Listener::Bind<&LootObject::OnChanged_InventoryState>(this);
    inventory->State.RemoveChangeListener(listener);
    inventory->State.AddChangeListener(listener);
}

void LootObject::OnChanged_InventoryState() {
    InventoryController* inventory = InventoryController::Instance();
    if (!inventory || !inventory->State.Is(ET::InventoryState::Closed)) return;
    MoveLid(m_ClosedRotation);
    // The listener stays registered after closing, so it also runs when the inventory closes after
    // showing something else. The flag keeps Closed from being sent for a screen that did not show
    // this container.
    if (!m_Open) return;
    m_Open = false;
    Closed.Send();
}

void LootObject::MoveLid(float target) {
    if (!m_Cover) return;
    // Only the lid's own movement is stopped: a restore of saved contents may still wait.
    StopRoutine(kLidRoutine);
    StartRoutine(C_MoveLid(target), kLidRoutine);
}

Routine LootObject::C_MoveLid(float target) {
    while (std::fabs(target - m_CurrentRotation) > 0.1f) {
        // Each frame covers a share of the remaining angle, so the lid slows towards its target.
        // From 0 to 60 at speed 6, a frame of 0.02 s moves it by 7.2 degrees and the next by about
        // 6.3. The loop ends within 0.1 degrees of the target without snapping to it.
        m_CurrentRotation = Mathf::Lerp(m_CurrentRotation, target, Time::Delta() * m_OpenSpeed);
        if (SceneObject* cover = m_Cover.Get())
            cover->GetTransform().SetLocalRotation(Quaternion::Euler(m_CurrentRotation, 0, 0));
        co_await NextFrame{};
    }
}

void LootObject::SetLootItems(std::vector<int32_t> ids, std::vector<int32_t> amounts, std::vector<int32_t>) {
    // Started without the lid's routine name, so MoveLid cannot stop it. The lists are moved into
    // the routine because it may outlive this call.
    StartRoutine(C_SetLootItems(std::move(ids), std::move(amounts)));
}

int32_t LootObject::TopUpInitialItems() {
    if (!m_HoldersCreated) return 0;
    const ItemDatabase* database = LootDatabase();
    // Generators beyond the holders never made anything.
    const size_t generators = std::min(m_InitialItems.size(), m_ItemHolders.size());
    std::vector<int32_t> done;
    int32_t added = 0;
    for (size_t i = 0; i < generators; ++i) {
        if (m_InitialItems[i].m_Random) continue;
        const ItemDataPtr data = m_InitialItems[i].GenerateItemData(database);
        // Several generators can make the same item; the first one handles the sum for all of
        // them, and the later ones are skipped here.
        if (!data || std::find(done.begin(), done.end(), data->Id()) != done.end()) continue;
        done.push_back(data->Id());
        // Two generators of 10 and 5 with 8 units still present leave 7 missing. If the player
        // stored more than the sum, this goes negative and nothing is added.
        int32_t missing = 0;
        for (size_t g = i; g < generators; ++g)
            if (!m_InitialItems[g].m_Random &&
                m_InitialItems[g].m_CustomName == m_InitialItems[i].m_CustomName)
                missing += m_InitialItems[g].m_StackSize;
        for (const ItemHolderPtr& holder : m_ItemHolders)
            if (holder->HasItem() && holder->CurrentItem()->Id() == data->Id())
                missing -= holder->CurrentItem()->CurrentInStack();
        // Its own stacks first, so a refill does not split what the player left in one place.
        for (const bool intoEmpty : {false, true})
            for (const ItemHolderPtr& holder : m_ItemHolders) {
                if (missing <= 0) break;
                // The first pass skips empty holders and the second skips filled ones. Holders of
                // other items are offered the item too, and put is expected to stay 0 for them.
                if (holder->HasItem() == intoEmpty) continue;
                int32_t put = 0;
                holder->TryAddItem(data, missing, put);
                missing -= put;
                added += put;
            }
    }
    if (added > 0) Restocked.Send();
    return added;
}

Routine LootObject::C_SetLootItems(std::vector<int32_t> ids, std::vector<int32_t> amounts) {
    while (!m_HoldersCreated) co_await NextFrame{};
    const ItemDatabase* database = LootDatabase();
    if (!database) co_return;
    // Stops at the shortest of the three lists, so holders beyond the saved data keep their
    // contents.
    for (size_t i = 0; i < m_ItemHolders.size() && i < ids.size() && i < amounts.size(); ++i) {
        ItemDataPtr data;
        if (database->FindItemById(ids[i], data))
            m_ItemHolders[i]->SetItem(std::make_shared<SavableItem>(data, amounts[i]));
    }
}

}  // namespace cw
