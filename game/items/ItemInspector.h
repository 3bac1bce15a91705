#pragma once
// The panel that shows the item in the slot last tapped in the open inventory, with three
// actions on it: consume (food and water feed the player's thirst, hunger and health; the
// only way they reach the vitals), dismantle (the item is destroyed and part of its recipe
// comes back into "Inventory", more the less worn it was) and drop (thrown into the world).
//
// A "Can Dismantle" item without a recipe or without "Durability" has nothing to give back:
// the dismantle is refused with a message and the item stays.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "game/core/GUIBehaviour.h"
#include "game/core/SoundPlayer.h"
#include "game/items/DurabilityBar.h"
#include "game/items/ItemContainer.h"
#include "game/items/Slot.h"

namespace cw {

class ItemInspector : public GUIBehaviour {
public:
    /// Seconds of game time that must pass (strictly) between two consumptions.
    static constexpr float kConsumeInterval = 3;
    /// Share of each required item a dismantle gives back at full durability.
    static constexpr float kDismantleShare = 0.6f;
    /// {0}: the item's name.
    static constexpr const char* kDismantledMessage = "<color=yellow>{0}</color> has been dismantled";
    static constexpr const char* kNotDismantledMessage = "<color=yellow>{0}</color> cannot be dismantled";

    /// How many of a required item of `amount` a dismantle at durability `ratio` gives back:
    /// ratio × amount × 0.6 rounded to the nearest whole number (halves to the even one), plus 1.
    static int DismantledAmount(float ratio, int amount);

    /// The slot whose item is shown (null when none).
    Slot* InspectedSlot() const { return m_InspectedSlot.Get(); }
    /// Shows `item` in the panel's widgets.
    void ShowInfo(const SavableItem& item);

    void On_Slot_PointerUp(const PointerEventData& data, Slot& slot);
    void On_ConsumeClicked();
    void On_DismantleClicked();
    void On_DropClicked();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Configured.
    Handle<SceneObject> m_Window;
    Handle<Text> m_ItemName;
    Handle<Text> m_MainDescription;
    Handle<Text> m_SecondaryDescription;
    Handle<Text> m_Magazine;
    /// The descriptions are broken into lines of at most this many characters (the panel's
    /// texts do not wrap by themselves); 0 leaves them whole.
    size_t m_LineLength = 0;
    Handle<Image> m_Icon;
    Handle<DurabilityBar> m_DurabilityBar;
    Handle<Button> m_DropButton;
    Handle<Button> m_ConsumeButton;
    Handle<Button> m_DismantleButton;
    SoundPlayer m_ItemDropAudio;
    SoundPlayer m_DismantleAudio;
    float m_ConsumeVolume = 1;
    std::vector<Handle<ItemContainer>> m_InspectableContainers;
    /// The container that receives dismantled materials ("Inventory", found when first active).
    Handle<ItemContainer> m_InventoryContainer;

    /// Game time of the last consumption (none yet: the first is always allowed).
    float m_LastConsumeTime = -kConsumeInterval - 1;

private:
    struct Listened {
        Handle<ItemContainer> container;
        int id = 0;
        bool down = false;  // the pointer-down event (else pointer-up)
    };
    void On_InspectedHolderUpdated(const ItemHolder& holder);
    void StopFollowingSlot();
    void RestartWaitAndSelect();
    void CloseWindow();
    bool PointerOnWindow() const;
    void ClearSelection();
    static void SetText(const Handle<Text>& text, const std::string& value);
    Routine C_WaitAndSelect();

    Handle<Slot> m_InspectedSlot;
    ItemHolderPtr m_InspectedHolder;
    int m_DeselectId = 0;
    std::vector<Listened> m_Listened;
    std::vector<int> m_ButtonIds;
    bool m_Started = false;
};

}  // namespace cw
