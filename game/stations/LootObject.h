#pragma once
// A container in the world: a placed storage box, a chest, or the body of a killed creature.
// It owns a fixed number of holders, filled at start from its generators (generator i fills
// holder i), and opens the inventory in the Loot state with the loot screen showing them.
// Its optional lid swings open while the screen shows and closes with it.

#include <cstdint>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/IInventoryTrigger.h"
#include "game/core/InteractableObject.h"
#include "game/core/Message.h"
#include "game/items/ItemHolder.h"
#include "game/items/ItemToGenerate.h"

namespace cw {

class ItemDatabase;

class LootObject : public InteractableObject, public IInventoryTrigger {
public:
    /// Sent when the loot screen shown on this container closes (its contents are final).
    Message<> Closed;
    /// Sent after TopUpInitialItems added something.
    Message<> Restocked;

    /// The holders; empty until the container first became active (see HoldersCreated).
    const std::vector<ItemHolderPtr>& ItemHolders() const { return m_ItemHolders; }
    bool HoldersCreated() const { return m_HoldersCreated; }
    /// The lid's angle now, degrees about its local x.
    float CurrentRotation() const { return m_CurrentRotation; }
    int32_t Id() const { return id; }
    /// True while the loot screen shows this container.
    bool IsOpen() const { return m_Open; }
    /// The items its generators and saved contents are made of (null when none is set up).
    const ItemDatabase* Database() const;
    /// Makes the holders and fills them from the generators, once; it happens by itself when
    /// the engine has built the container, and a restore of saved contents may ask earlier.
    void CreateHolders();

    /// Opens the loot screen on this container (only while enabled); on success the lid
    /// opens and closes again when the inventory closes.
    void OnInteract(PlayerEventHandler& player) override;
    void SetID(int32_t newId) { id = newId; }
    /// Restores saved contents once the holders exist: holder i gets item id[i] with
    /// amount[i] when the id is known, else keeps what it has. Durability is not applied.
    void SetLootItems(std::vector<int32_t> ids, std::vector<int32_t> amounts,
                      std::vector<int32_t> durability);
    /// Adds what is missing of each named starting item (the sum of its generators' counts):
    /// onto its stacks first, then into empty holders. Nothing is taken away or replaced, so
    /// what does not fit is simply not made. Random generators are left out. Answers the
    /// number of pieces added (0 before the holders exist: they start full).
    int32_t TopUpInitialItems();

    void Awake() override;

    // Configured.
    int32_t id = -1;
    int32_t m_Capacity = 8;
    std::vector<ItemToGenerate> m_InitialItems;
    Handle<SceneObject> m_Cover;  // the lid's object
    float m_OpenSpeed = 6;
    float m_ClosedRotation = 0;
    float m_OpenRotation = 60;

private:
    static constexpr const char* kLidRoutine = "C_MoveLid";

    void MoveLid(float target);
    Routine C_MoveLid(float target);
    Routine C_SetLootItems(std::vector<int32_t> ids, std::vector<int32_t> amounts);
    void OnChanged_InventoryState();

    std::vector<ItemHolderPtr> m_ItemHolders;
    bool m_HoldersCreated = false;
    bool m_Open = false;
    float m_CurrentRotation = 0;
};

}  // namespace cw
