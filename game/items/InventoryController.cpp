/*
 * Owns the holders behind the inventory, hotbar and equipment, and connects them to the interface
 * containers that show them. Awake builds the holders, hands them to containers found by name, and
 * subscribes to the player and the drag handler. Adding and removing then go through the
 * containers, while wear and death work directly on the holders. State changes requested through
 * SetState pass TryChange_State, which sets State and so reaches OnChanged_State and other
 * listeners.
 */
#include "game/items/InventoryController.h"

#include "engine/core/FormatText.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameController.h"
#include "game/items/GUIController.h"
#include "game/items/IItemPickup.h"
#include "game/items/ItemContainer.h"
#include "game/items/ItemDragHandler.h"
#include "game/items/Slot.h"

namespace cw {

namespace {

// Equipment without a property of this name does not wear.
constexpr std::string_view kDurability = "Durability";

using HealthListener = Attempt<HealthEventData>::Listener;
using DeathListener = Message<>::Listener;
using HolderListener = Message<ItemHolder>::Listener;

}  // namespace

// Starting as Closed matches the windows, which shut themselves in Start.
InventoryController::InventoryController() : State(ET::InventoryState::Closed) {}

ItemContainer* InventoryController::FindCollection(std::string_view name) const {
    for (const auto& container : m_AllCollections)
        if (container && container->Name() == name) return container.Get();
    return nullptr;
}

// Makes a separate holder for each place, so no two places share a stack. A zero or negative size
// gives an empty list.
std::vector<ItemHolderPtr> InventoryController::CreateListOfHolders(int32_t size) {
    std::vector<ItemHolderPtr> holders;
    for (int32_t i = 0; i < size; ++i) holders.push_back(std::make_shared<ItemHolder>());
    return holders;
}

void InventoryController::Awake() {
    // 1. Without a database nothing can be added or looked up: the inventory stays off.
    if (!m_ItemDatabase) {
        Log::Error(kNoDatabaseError, Name());
        SetEnabled(false);
        return;
    }

    // 2.
    SetState.SetTryer(
        Attempt<ET::InventoryState>::GenericTryerDelegate::Bind<&InventoryController::TryChange_State>(this));
    // Listening to State itself means the interface hears of a change however State was set.
    State.AddChangeListener(
        Value<ET::InventoryState>::Listener::Bind<&InventoryController::OnChanged_State>(this));

    // 3. Straight from the interface root's hierarchy, so that it does not matter whether
    // the root has collected its containers yet.
    m_AllCollections.clear();
    Engine& engine = Engine::Current();
    if (GUIController* gui = engine.FindObjectOfType<GUIController>(true)) {
        for (ItemContainer* container : gui->GameObject().GetComponentsInChildren<ItemContainer>(true)) {
            m_AllCollections.emplace_back(container);
            // Containers get the database here, before any of them is given its holders below.
            container->SetDatabase(m_ItemDatabase);
        }
    }

    // 4.
    m_InventoryCollection = CreateListOfHolders(m_InventorySize);
    m_HotbarCollection = CreateListOfHolders(m_HotbarSize);
    // Pairs each container name with its list. A missing container only costs a warning: the
    // holders exist all the same, they are just not shown.
    for (auto [name, holders] :
         {std::pair{kInventoryName, &m_InventoryCollection}, std::pair{kHotbarName, &m_HotbarCollection}}) {
        if (ItemContainer* container = FindCollection(name))
            container->Setup(*holders);
        else
            Log::Warning("No container with the name " + std::string(name) + " found!", Name());
    }

    // 5. Every equipment holder reports its changes, so armour follows whatever moves in or out.
    m_EquipmentHolders = CreateListOfHolders(static_cast<int32_t>(m_EquipmentList.size()));
    // Holder i belongs to equipment name i, so the two lists must keep the same length and order.
    for (size_t i = 0; i < m_EquipmentList.size(); ++i) {
        m_EquipmentHolders[i]->Updated.AddListener(
            HolderListener::Bind<&InventoryController::On_EquipmentHolderUpdated>(this));
        if (ItemContainer* container = FindCollection(m_EquipmentList[i]))
            container->Setup(m_EquipmentHolders[i]);
        else
            Log::Error(FormatText(kNoEquipmentContainerError, {m_EquipmentList[i]}), Name());
    }

    // 6.
    m_Player = Handle<PlayerEventHandler>(GameController::LocalPlayer());
    // Without a local player the inventory still works, but nothing wears and nothing is emptied
    // on death.
    if (PlayerEventHandler* player = m_Player.Get()) {
        player->ChangeHealth.AddListener(
            HealthListener::Bind<&InventoryController::OnChanged_PlayerHealth>(this));
        player->Death.AddListener(DeathListener::Bind<&InventoryController::On_PlayerDeath>(this));
    }

    InstallDragHandlerHooks();
}

void InventoryController::Start() {
    // The drag handler may have woken after this controller.
    if (m_ItemDatabase) InstallDragHandlerHooks();
}

// Runs from both Awake and Start, so it must tolerate being repeated. Finding no drag handler is
// accepted quietly, since the other call may find it.
void InventoryController::InstallDragHandlerHooks() {
    ItemDragHandler* drag = Engine::Current().FindObjectOfType<ItemDragHandler>(true);
    if (!drag) return;
    m_DragHandler = Handle<ItemDragHandler>(drag);
    drag->SetDropTryer(ItemDragHandler::DropTryer::Bind<&InventoryController::Try_DropItem>(this));
    drag->SetInventoryClosedQuery(ItemDragHandler::ClosedQuery::Bind<&InventoryController::IsClosed>(this));
}

// --- adding, counting, removing ---

ItemContainer* InventoryController::CollectionToAddTo(std::string_view collection) const {
    // The shared gate of the three AddItemToCollection overloads: a disabled controller or a
    // missing database refuses without a warning, an unknown name with one. Callers may use
    // m_ItemDatabase freely once this returns a container.
    if (!Enabled() || !m_ItemDatabase) return nullptr;
    ItemContainer* container = FindCollection(collection);
    if (!container) Log::Warning(FormatText(kUnknownCollectionWarning, {collection}), Name());
    return container;
}

bool InventoryController::AddItemToCollection(int32_t itemID, int32_t amount, std::string_view collection,
                                              int32_t& added) {
    // Cleared before the early returns, so a refused call reports 0 rather than the caller's old
    // value.
    added = 0;
    ItemContainer* container = CollectionToAddTo(collection);
    if (!container) return false;
    ItemDataPtr data;
    if (!m_ItemDatabase->FindItemById(itemID, data)) return false;
    return container->TryAddItem(data, amount, added);
}

bool InventoryController::AddItemToCollection(std::string_view itemName, int32_t amount,
                                              std::string_view collection, int32_t& added) {
    added = 0;
    ItemContainer* container = CollectionToAddTo(collection);
    if (!container) return false;
    ItemDataPtr data;
    // An unknown item name is refused silently; only an unknown collection is logged.
    if (!m_ItemDatabase->FindItemByName(itemName, data)) return false;
    return container->TryAddItem(data, amount, added);
}

bool InventoryController::AddItemToCollection(int32_t itemID, int32_t amount, int32_t slotId,
                                              std::string_view collection, int32_t& added) {
    added = 0;
    ItemContainer* container = CollectionToAddTo(collection);
    if (!container) return false;
    ItemDataPtr data;
    if (!m_ItemDatabase->FindItemById(itemID, data)) return false;
    // Differs from the ID overload above only in passing the slot on to the container.
    return container->TryAddItem(data, amount, slotId, added);
}

int32_t InventoryController::GetItemCount(std::string_view name) const {
    // Counts the inventory container alone: items in the hotbar or worn as equipment are not
    // included. A missing container counts as 0.
    ItemContainer* inventory = FindCollection(kInventoryName);
    return inventory ? inventory->GetItemCount(name) : 0;
}

void InventoryController::RemoveItems(std::string_view itemName, int32_t amount) {
    // Limited to the same container as GetItemCount, so a count and the removal that follows it
    // look at the same items.
    if (ItemContainer* inventory = FindCollection(kInventoryName)) inventory->RemoveItems(itemName, amount);
}

// Looks for this very stack rather than for an item name, and stops at the first container that
// gives it up.
bool InventoryController::TryRemoveItem(const SavableItemPtr& item) {
    if (!Enabled() || !item) return false;
    for (const auto& container : m_AllCollections)
        if (container && container->TryRemoveItem(item)) return true;
    return false;
}

// --- collections ---

void InventoryController::RemoveItemsFromCollection(std::string_view collection) {
    // An unknown name is ignored; the items found are destroyed by clearing their holders, not
    // dropped into the world.
    ItemContainer* container = FindCollection(collection);
    if (!container) return;
    for (const auto& slot : container->Slots())
        if (slot && slot->HasItem()) slot->ItemHolder()->SetItem(nullptr);
}

void InventoryController::DropItemsFromCollection(std::string_view collection) {
    ItemContainer* container = FindCollection(collection);
    if (!container) return;
    // Copy: dropping changes the holders, never the slot list, but stay safe.
    const std::vector<Handle<Slot>> slots = container->Slots();
    for (const auto& handle : slots) {
        Slot* slot = handle.Get();
        if (!slot || !slot->HasItem()) continue;
        // Held by value so the item stays alive while its slot is being cleared.
        const SavableItemPtr item = slot->CurrentItem();
        // Try_DropItem refuses buildable items, so they are cleared here instead of being left in
        // the slot.
        if (item->ItemData() && item->ItemData()->IsBuildable())
            slot->ItemHolder()->SetItem(nullptr);
        else
            Try_DropItem(item, slot);  // an item that cannot be dropped stays in its slot
    }
}

bool InventoryController::IsDraggingItem() const {
    const ItemDragHandler* drag = m_DragHandler.Get();
    return drag && drag->IsDragging();
}

void InventoryController::PutBackDraggedItem() {
    if (ItemDragHandler* drag = m_DragHandler.Get()) drag->CancelDrag();
}

// Every refusal comes before the slot is touched, so on false the item is still where it was. A
// null `parentSlot` is allowed and means there is no slot to clear. The order is to create the
// world object, give it motion, hand it the stack and only then empty the slot.
bool InventoryController::Try_DropItem(const SavableItemPtr& item, Slot* parentSlot) {
    if (!item || !item->ItemData()) return false;
    const ItemData& data = *item->ItemData();
    if (data.WorldObject().empty() || data.IsBuildable()) return false;
    Camera* camera = GameController::WorldCamera();
    if (!camera) return false;
    Engine& engine = Engine::Current();
    if (!engine.HasTemplate(data.WorldObject())) return false;

    const Transform& eye = camera->GetTransform();
    // The offset is given in the camera's own axes, so the item appears at the same place in view
    // whichever way the player looks.
    const Vector3 position = eye.Position() + eye.TransformVector(m_DropOffset);
    SceneObject* clone = engine.Instantiate(data.WorldObject(), position, Random::RotationUniform());
    if (!clone) return false;

    if (Rigidbody* body = clone->GetComponentInChildren<Rigidbody>(true)) {
        // The physics would turn the raw product (hundreds of degrees times the factor) into
        // thousands of radians per second; items spin at most as fast as a body may.
        const Vector3 spin = Random::RotationUniform().EulerAngles() * m_DropAngularFactor;
        // Clamping shortens the vector but keeps its direction, so the spin axis stays random.
        body->SetAngularVelocity(Vector3::ClampMagnitude(spin, kMaxDropSpin));
        // VelocityChange leaves mass out, so heavy and light items are thrown at the same speed.
        body->AddForce(eye.Forward() * m_DropSpeed, ForceMode::VelocityChange);
        Collider* playerCollider = m_Player ? m_Player->GameObject().GetComponent<Collider>() : nullptr;
        Collider* itemCollider = body->GameObject().GetComponent<Collider>();
        // Keeps the new object from colliding with the player it appears next to. It needs both
        // colliders, and the item's must sit on the same object as its body.
        if (playerCollider && itemCollider) Physics::IgnoreCollision(*playerCollider, *itemCollider);
    }

    // Only the components of the clone's root are searched, and the first pickup found receives
    // the stack. It is the same stack object, so its property values travel with it. An object
    // without a pickup is still dropped.
    for (const auto& component : clone->Components()) {
        if (auto* pickup = dynamic_cast<IItemPickup*>(component.get())) {
            pickup->SetItemToAdd(item);
            break;
        }
    }

    // Only the dropped item leaves the slot: after a split drag the slot still holds the
    // other half, which must stay.
    if (parentSlot && parentSlot->ItemHolder() && parentSlot->ItemHolder()->CurrentItem() == item)
        parentSlot->ItemHolder()->SetItem(nullptr);
    return true;
}

// --- state ---

bool InventoryController::TryChange_State(ET::InventoryState state) {
    const float now = Time::Now();
    // The time must be strictly later than the last accepted change plus the guard; a refused
    // request does not move that time, so repeated requests cannot extend the wait.
    if (!(now > m_LastTimeToggledInventory + kStateChangeGuard)) return false;
    // Recorded before State.Set, so a listener that asks for another change while being notified
    // is refused by the guard.
    m_LastTimeToggledInventory = now;
    State.Set(state);
    // Clears the selection after each accepted change, so an element of the previous screen does
    // not keep the input.
    if (EventSystem* events = EventSystem::Current()) events->SetSelectedGameObject(nullptr);
    return true;
}

void InventoryController::OnChanged_State() {
    // Accepts a missing engine or interface root, in which case the change is just silent. The
    // root is looked up each time, so none has to exist when this controller wakes.
    if (Engine* engine = Engine::CurrentOrNull())
        if (GUIController* gui = engine->FindObjectOfType<GUIController>(true))
            gui->On_InventoryStateChanged(State.Get());
}

// --- player ---

void InventoryController::OnChanged_PlayerHealth(const HealthEventData& data) {
    // Only a loss of health causes wear; healing and a zero change are ignored.
    if (!(data.Delta < 0)) return;
    for (const auto& holder : m_EquipmentHolders) {
        // A copy, so the piece outlives its removal from the holder and can still be compared
        // below.
        const SavableItemPtr item = holder->CurrentItem();
        if (!item || !item->Initialized()) continue;
        ItemProperty::Value* durability = item->GetPropertyValue(kDurability);
        if (!durability) continue;
        // One hit costs one point whatever its damage: at 20 of 100, a loss of 35 health leaves 19
        // of 100. The default is carried over so the ratio keeps its base.
        const ItemProperty::Float worn(durability->Float().Current() - 1, durability->Float().Default());
        durability->SetValue(ItemProperty::Type::Float, worn);
        // A piece going from 1 to 0 is destroyed. The holder is asked again after SetValue, so
        // only the worn piece is removed, not one that took its place meanwhile.
        if (worn.Current() <= 0 && holder->CurrentItem() == item) holder->SetItem(nullptr);
    }
}

void InventoryController::On_PlayerDeath() {
    // An inventory already closed is not closed again, which would otherwise repeat the selection
    // reset.
    if (!IsClosed()) SetState.Try(ET::InventoryState::Closed);
    // The holders themselves, so that a piece whose container is missing is not kept either.
    for (const auto* list : {&m_InventoryCollection, &m_HotbarCollection, &m_EquipmentHolders})
        for (const auto& holder : *list)
            if (holder->HasItem()) holder->SetItem(nullptr);
}

void InventoryController::On_EquipmentHolderUpdated(const ItemHolder& holder) {
    // Gathers the updates of all equipment holders into one message, so listeners need not
    // subscribe to each holder.
    EquipmentChanged.Send(holder);
}

}  // namespace cw
