#pragma once
// The one owner of the player's items: the holders of the inventory, the hotbar and the
// equipment places, handed to the interface containers of the same names; the inventory
// screen's state with its change guard; the requests by which stations and the crafting
// queue open their panels; equipment wear on damage, clearing on death, and dropping items
// into the world. Its save texts are written and read by game/persistence.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Handle.h"
#include "game/core/Attempt.h"
#include "game/core/ET.h"
#include "game/core/GameTypes.h"
#include "game/core/HealthEventData.h"
#include "game/core/Message.h"
#include "game/core/MonoSingleton.h"
#include "game/core/PlayerEventHandler.h"
#include "game/core/Value.h"
#include "game/items/ItemDatabase.h"
#include "game/items/ItemHolder.h"
#include "game/items/SavableItem.h"

namespace cw {

class ItemContainer;
class ItemDragHandler;
class Slot;

class InventoryController : public MonoSingleton<InventoryController> {
public:
    static constexpr std::string_view kNoDatabaseError =
        "No ItemDatabase specified, the inventory will be disabled!";
    /// {0}: the equipment container's name.
    static constexpr std::string_view kNoEquipmentContainerError =
        "No GUI collection with the name '{0}' was found!";
    /// {0}: the collection's name.
    static constexpr std::string_view kUnknownCollectionWarning =
        "No collection with the name '{0}' was found! No item added.";
    static constexpr std::string_view kInventoryName = "Inventory";
    static constexpr std::string_view kHotbarName = "Hotbar";
    /// Seconds that must pass (strictly) after an accepted state change before the next one.
    static constexpr float kStateChangeGuard = 0.5f;
    /// The fastest spin a dropped item gets, in radians per second.
    static constexpr float kMaxDropSpin = 7.0f;

    InventoryController();

    /// What the inventory screen shows; changes only through SetState.
    Value<ET::InventoryState> State;
    /// The only way to change State (tryer: TryChange_State).
    Attempt<ET::InventoryState> SetState;
    /// Open a station's or a container's panel; their owners set the tryers.
    Attempt<Handle<SmeltingStation>> OpenFurnace;
    Attempt<Handle<SmeltingStation>> OpenCampfire;
    Attempt<Handle<LootObject>> OpenLootContainer;
    Attempt<Handle<Anvil>> OpenAnvil;
    /// Queue a crafting order (tryer: the crafting queue).
    Attempt<CraftData> CraftItem;
    /// Sent with an equipment holder whose content changed.
    Message<ItemHolder> EquipmentChanged;

    /// The item database (null when none was configured).
    const ItemDatabase* Database() const { return m_ItemDatabase.get(); }
    bool IsClosed() const { return State.Is(ET::InventoryState::Closed); }
    const std::vector<ItemHolderPtr>& GetEquipmentHolders() const { return m_EquipmentHolders; }
    const std::vector<ItemHolderPtr>& GetInventoryHolders() const { return m_InventoryCollection; }
    const std::vector<ItemHolderPtr>& GetHotbarHolders() const { return m_HotbarCollection; }
    /// Every container of the interface, as collected at set-up.
    const std::vector<Handle<ItemContainer>>& AllCollections() const { return m_AllCollections; }
    /// The first container named exactly `name`, or null (logs nothing).
    ItemContainer* FindCollection(std::string_view name) const;
    /// The collection an add goes to, or null (disabled, no database, or unknown: warned).
    ItemContainer* CollectionToAddTo(std::string_view collection) const;

    /// Adds to the named container by first fit; false when disabled, the container or the
    /// item is unknown, or nothing went in. `added` tells how many went in.
    bool AddItemToCollection(int32_t itemID, int32_t amount, std::string_view collection, int32_t& added);
    bool AddItemToCollection(std::string_view itemName, int32_t amount, std::string_view collection,
                             int32_t& added);
    /// Adds to slot `slotId` of the named container only.
    bool AddItemToCollection(int32_t itemID, int32_t amount, int32_t slotId, std::string_view collection,
                             int32_t& added);
    /// The count of the item named exactly `name` in "Inventory" (the hotbar is not counted).
    int32_t GetItemCount(std::string_view name) const;
    /// Takes up to `amount` of the item named `itemName` from "Inventory" only.
    void RemoveItems(std::string_view itemName, int32_t amount);
    /// Asks every container in order to remove this very item; true at the first that did.
    bool TryRemoveItem(const SavableItemPtr& item);

    /// Throws `item` into the world in front of the world camera; the world object carries
    /// the item itself. Refused for no item, no world template, a buildable item or no
    /// camera. On success `parentSlot` (if given) loses the item.
    bool Try_DropItem(const SavableItemPtr& item, Slot* parentSlot);
    /// True while the player drags an item (it is then in no holder).
    bool IsDraggingItem() const;
    /// Ends a running drag as if the item were put back, so that the holders hold every
    /// item again. Whatever writes the save texts on quit calls this first.
    void PutBackDraggedItem();
    /// Drops every item of the named container; buildable items are destroyed instead.
    void DropItemsFromCollection(std::string_view collection);
    /// Empties every slot of the named container.
    void RemoveItemsFromCollection(std::string_view collection);

    /// The tryer of SetState: refused within the guard time after the last accepted change
    /// (and within the first 0.5 s of game time); otherwise sets State and clears the
    /// interface selection.
    bool TryChange_State(ET::InventoryState state);
    /// Wears every equipped piece with "Durability" by 1 on damage; a piece at 0 is destroyed.
    void OnChanged_PlayerHealth(const HealthEventData& data);
    /// Closes the screen and empties the inventory, the hotbar and the equipment.
    void On_PlayerDeath();

    /// `size` new empty holders.
    static std::vector<ItemHolderPtr> CreateListOfHolders(int32_t size);

    void Awake() override;
    void Start() override;

    // Configured.
    std::shared_ptr<const ItemDatabase> m_ItemDatabase;
    int32_t m_InventorySize = 24;
    int32_t m_HotbarSize = 6;
    /// Names of the equipment containers, one holder each, in this order.
    std::vector<std::string> m_EquipmentList;
    /// Drop point relative to the world camera, in the camera's space.
    Vector3 m_DropOffset{0, 0, 0.8f};
    float m_DropAngularFactor = 150;
    float m_DropSpeed = 8;

private:
    void InstallDragHandlerHooks();
    void OnChanged_State();
    void On_EquipmentHolderUpdated(const ItemHolder& holder);

    Handle<PlayerEventHandler> m_Player;
    Handle<ItemDragHandler> m_DragHandler;
    std::vector<Handle<ItemContainer>> m_AllCollections;
    float m_LastTimeToggledInventory = 0;
    std::vector<ItemHolderPtr> m_InventoryCollection;
    std::vector<ItemHolderPtr> m_HotbarCollection;
    std::vector<ItemHolderPtr> m_EquipmentHolders;
};

}  // namespace cw
